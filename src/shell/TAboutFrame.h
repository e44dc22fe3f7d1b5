#pragma once
// The About frame: the program's animation, a button to the maker's web site and the folder that
// holds the data.

#include <QWidget>

class MovieLayer;
class QLabel;
class TSelButton;

class TAboutFrame : public QWidget {
    Q_OBJECT
public:
    explicit TAboutFrame(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame: the data folder shown again;
    // the About handler sets and plays the movie itself.
    void reloadOnShow();

    // The maker's web site; only an https address is ever opened.
    static const QString MakerWebAddress;

    MovieLayer* Flash = nullptr;
    TSelButton* SelButton1 = nullptr;
    QLabel* DataFolderLabel = nullptr;

public slots:
    void SelButton1Click();

private:
    void showDataFolder();
};
