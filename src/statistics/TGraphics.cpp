/*
 * Lets a user and a date be picked under a bar chart, and draws the chart for them. Showing the
 * frame or changing the user loads the day records and builds the date tree again from scratch. A
 * pick in the tree loads the records once more, reads the year, month and day back from the texts
 * of the node and its ancestors, and passes them to the chart functions. These fill m_chart, which
 * the view then shows.
 */
#include "TGraphics.h"

#include "DateTree.h"
#include "MonthNames.h"
#include "TreeComboBox.h"
#include "WeightChartView.h"
#include "WeightCharts.h"
#include "shell/Fonts.h"
#include "shell/FrameStyle.h"
#include "shell/UserBox.h"
#include "store/CurrentUser.h"
#include "store/DayRecordStore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItem>

TGraphics::TGraphics(UserStore& users, DayRecordStore& days, CurrentUser& currentUser, QWidget* parent)
    : QWidget(parent)
    , m_users(users)
    , m_days(days)
    , m_currentUser(currentUser)
{
    setObjectName(QStringLiteral("TGraphics"));
    // The chart's 250 pixels and the panel's 24 make up the height of 274, so the three numbers
    // change together.
    setFixedSize(429, 274);
    FrameStyle::apply(this);

    DecisionGraph = new WeightChartView(this);
    DecisionGraph->setObjectName(QStringLiteral("DecisionGraph"));
    DecisionGraph->setGeometry(0, 0, 429, 250);
    // The chart takes no keys: Tab starts at the user box, where the focus shows.
    DecisionGraph->setFocusPolicy(Qt::NoFocus);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 250, 429, 24);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("QWidget#Panel1 { background: #000080; }"));

    auto makeLabel = [&](const char* name, const QString& text, int x) {
        QLabel* label = FrameStyle::label(Panel1, QLatin1String(name), QPoint(x, 8), text);
        // Placed by the baseline the layout gives (top 8) but kept whole inside the 24-pixel bar.
        label->move(x, qMin(8, 24 - label->height()));
        return label;
    };
    Label1 = makeLabel("Label1", QStringLiteral("User"), 8);
    Label2 = makeLabel("Label2", QStringLiteral("Date"), 216);

    ComboBox1 = FrameStyle::comboBox(Panel1, QStringLiteral("ComboBox1"), QRect(40, 2, 161, 21));
    UserBox::setUp(ComboBox1);
    UserBox::onUserChange(ComboBox1, this, [this] { ComboBox1Change(); });

    fcTreeCombo1 = new TreeComboBox(Panel1);
    fcTreeCombo1->setObjectName(QStringLiteral("fcTreeCombo1"));
    fcTreeCombo1->setGeometry(248, 2, 177, 21);
    // The same face as the user box beside it.
    fcTreeCombo1->setFont(Fonts::msSansSerif(11, true));
    fcTreeCombo1->lineEdit()->setFont(Fonts::msSansSerif(11, true));
    fcTreeCombo1->setPalette(ComboBox1->palette());
    fcTreeCombo1->setDropDownRows(8);
    // The main window's navigation images: years under the chart's bars, months under the
    // records list, days under the daily input's pencil.
    fcTreeCombo1->setLevelImages({QIcon(QStringLiteral(":/skin/entry-0.png")),
                                  QIcon(QStringLiteral(":/skin/entry-3.png")),
                                  QIcon(QStringLiteral(":/skin/entry-4.png"))});
    connect(fcTreeCombo1, &TreeComboBox::selectionChange, this, &TGraphics::fcTreeCombo1SelectionChange);
}

void TGraphics::reloadOnShow()
{
    UserBox::reload(ComboBox1, m_users, m_currentUser);
    m_days.load();
    FillDateTree();
}

void TGraphics::ComboBox1Change()
{
    // The name goes to m_currentUser first, since FillDateTree() reads it there and not from the
    // box.
    m_currentUser.setName(ComboBox1->currentText());
    fcTreeCombo1->setEditText(QString());
    m_days.load();
    FillDateTree();
}

void TGraphics::FillDateTree()
{
    // The loops below only add nodes, so the old ones have to go first.
    fcTreeCombo1->clearNodes();
    const DateTree tree = DateTree::build(m_days.records(), m_currentUser.name());
    for (const DateTree::Year& year : tree.years) {
        // The item returned is the parent for the level below: years get depth 0, months 1 and
        // days 2, which the selection handler relies on.
        QStandardItem* yearNode = fcTreeCombo1->addTopNode(DateTree::yearText(year.year));
        for (const DateTree::Month& month : year.months) {
            QStandardItem* monthNode = fcTreeCombo1->addChildNode(yearNode, DateTree::monthText(month.month));
            for (int day : month.days)
                fcTreeCombo1->addChildNode(monthNode, DateTree::dayText(day));
        }
    }
}

void TGraphics::fcTreeCombo1SelectionChange()
{
    QStandardItem* node = fcTreeCombo1->selectedNode();
    if (!node)
        return;
    m_days.load();
    const QString user = ComboBox1->currentText();
    // The parent() of a top item is null, so the depth decides how far each case may climb.
    switch (TreeComboBox::depth(node)) {
    case 0:
        WeightCharts::chartYear(m_chart, m_days.records(), user, node->text().toInt());
        break;
    case 1:
        // MonthIndex() gives 0 for a text it does not know, so the month nodes must carry the
        // names MonthName() gives.
        WeightCharts::chartMonth(m_chart, m_days.records(), user, node->parent()->text().toInt(), MonthIndex(node->text()));
        break;
    case 2:
        // Day 5 under "Jule" under 2021 is passed on as 2021, 7 and 5 when the names are
        // untranslated.
        WeightCharts::chartDay(m_chart, m_days.records(), user, node->parent()->parent()->text().toInt(),
                               MonthIndex(node->parent()->text()), node->text().toInt());
        break;
    default:
        return;
    }
    // Reached only when one of the three cases has filled m_chart; a deeper node returns above and
    // leaves the view as it was.
    DecisionGraph->showModel(m_chart);
}
