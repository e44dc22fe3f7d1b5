#pragma once
// What an import of a CSV file would do, before anything is written: the new records per
// person, the duplicates skipped, the rows not understood with their lines and why, and for each
// person of the file that no profile names a choice of the profile their rows go to, or "Skip".
// The counts follow the choices. "Import" accepts the dialog; writing is the caller's.

#include "RecordsImport.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class HoverButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QScrollArea;

class ImportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Plans the import anew for a mapping, the preview being `over` it (for a progress dialog).
    using Planner = std::function<RecordsImport::ImportPlan(const RecordsImport::Mapping& mapping, QWidget* over)>;

    // `plan` was made with `mapping`; `profiles` are the display names a person's rows may go to.
    ImportPreviewDialog(const QString& fileName, RecordsImport::ImportPlan plan, RecordsImport::Mapping mapping,
                        const QStringList& profiles, Planner planner, QWidget* parent = nullptr);

    const RecordsImport::ImportPlan& plan() const { return m_plan; }
    RecordsImport::ImportPlan takePlan() { return std::move(m_plan); }
    const RecordsImport::Mapping& mapping() const { return m_mapping; }

    QGroupBox* previewGroup = nullptr;
    QLabel* readLabel = nullptr;       // rows read, from which file
    QLabel* newLabel = nullptr;        // new records, per profile
    QLabel* duplicatesLabel = nullptr;
    QLabel* refusedLabel = nullptr;    // rows not understood or refused by the input checks
    QLabel* skippedLabel = nullptr;    // rows of people left without a profile
    QLabel* peopleLabel = nullptr;
    QScrollArea* peopleArea = nullptr;
    QList<QLabel*> personLabels;       // one for each unknown person, in file order
    QList<QComboBox*> personBoxes;     // "Skip" or a profile, beside each
    QLabel* rowsLabel = nullptr;
    QListWidget* rowsList = nullptr;   // "Line 4: why"
    HoverButton* importButton = nullptr;
    HoverButton* cancelButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void personChosen(int person);
    void showPlan();

    QString m_fileName;
    RecordsImport::ImportPlan m_plan;
    RecordsImport::Mapping m_mapping;
    Planner m_planner;
};
