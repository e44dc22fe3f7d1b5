#pragma once
// The About frame: the program's animation, a button to the maker's web site and the folder that
// holds the data.

#include <QWidget>

class MovieLayer;
class QLabel;

class AboutFrame : public QWidget {
    Q_OBJECT
public:
    explicit AboutFrame(QWidget* parent = nullptr);

    // Each time the main window shows this frame: the data folder shown again and the movie,
    // help/Images/about.gif of the resource folder, played from where it rested.
    void reloadOnShow();

    // The maker's web site; only an https address is ever opened.
    static const QString MakerWebAddress;

public slots:
    void openMakerWebSite();

private:
    void showDataFolder();

    MovieLayer* m_movie = nullptr;
    QLabel* m_dataFolder = nullptr;
};
