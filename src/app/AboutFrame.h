#pragma once
// The About frame: the program's animation, a button to the maker's web site and the folder that
// holds the data.

#include <QWidget>

class MovieLayer;
class QLabel;
class HoverButton;

class AboutFrame : public QWidget {
    Q_OBJECT
public:
    explicit AboutFrame(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame: the data folder shown again;
    // the About handler sets and plays the movie itself.
    void reloadOnShow();

    // The maker's web site; only an https address is ever opened.
    static const QString MakerWebAddress;

    MovieLayer* movie = nullptr;
    HoverButton* webButton = nullptr;
    QLabel* DataFolderLabel = nullptr;

public slots:
    void openMakerWebSite();

private:
    void showDataFolder();
};
