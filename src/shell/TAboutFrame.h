#pragma once
// The About frame: the program's animation and a button to the maker's web site.

#include <QWidget>

class MovieLayer;
class TSelButton;

class TAboutFrame : public QWidget {
    Q_OBJECT
public:
    explicit TAboutFrame(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame: none, the About handler
    // sets and plays the movie itself.
    void reloadOnShow();

    // The maker's web site; only an https address is ever opened.
    static const QString MakerWebAddress;

    MovieLayer* Flash = nullptr;
    TSelButton* SelButton1 = nullptr;

public slots:
    void SelButton1Click();
};
