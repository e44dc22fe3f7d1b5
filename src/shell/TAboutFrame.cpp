#include "TAboutFrame.h"

#include "FrameStyle.h"
#include "HelpAbout.h"
#include "MovieLayer.h"
#include "TSelButton.h"

const QString TAboutFrame::MakerWebAddress = QStringLiteral("https://zelvora.example.org/");

TAboutFrame::TAboutFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TAboutFrame"));
    // The stored size; the About handler fits it to the content area when it creates it.
    resize(434, 281);
    FrameStyle::apply(this);

    Flash = new MovieLayer(this);
    Flash->setObjectName(QStringLiteral("Flash"));
    Flash->setGeometry(0, 0, 433, 249);

    SelButton1 = TSelButton::create(this, QStringLiteral("SelButton1"), QRect(8, 257, 98, 20),
                                    QStringLiteral("Korvelin"), QStringLiteral("on the web !"),
                                    [this] { SelButton1Click(); });
}

void TAboutFrame::reloadOnShow()
{
}

void TAboutFrame::SelButton1Click()
{
    HelpAbout::openWebAddress(MakerWebAddress);
}
