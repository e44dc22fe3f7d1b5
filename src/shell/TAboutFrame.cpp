/*
 * Builds the About frame at fixed positions: the movie layer on top, the web button and the data
 * folder below it. The folder text is set by showDataFolder, once at construction and again on
 * each reloadOnShow, while the button goes through SelButton1Click to HelpAbout.
 */
#include "TAboutFrame.h"

#include "Fonts.h"
#include "FrameStyle.h"
#include "HelpAbout.h"
#include "MovieLayer.h"
#include "TSelButton.h"
#include "store/ProgramFolder.h"

#include <QDir>
#include <QLabel>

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

    // Where this person's data is, for a backup; a long path keeps both of its ends.
    DataFolderLabel = new QLabel(this);
    DataFolderLabel->setObjectName(QStringLiteral("DataFolderLabel"));
    DataFolderLabel->setGeometry(114, 257, 312, 20);
    DataFolderLabel->setFont(Fonts::arial(11));
    DataFolderLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DataFolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Must come after the label has its font and geometry, because the text is shortened to fit
    // them.
    showDataFolder();
}

void TAboutFrame::reloadOnShow()
{
    showDataFolder();
}

void TAboutFrame::showDataFolder()
{
    QString folder = QDir::toNativeSeparators(ProgramFolder::path());
    // The length test keeps the root "/" whole, while "/data/zelvora/" loses its last separator.
    if (folder.size() > 1 && folder.endsWith(QDir::separator()))
        folder.chop(1);
    const QString text = QStringLiteral("Data: ") + folder;
    // Text wider than the label's 312 pixels loses its middle; the tooltip still gives the full
    // path.
    DataFolderLabel->setText(
        DataFolderLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, DataFolderLabel->width()));
    DataFolderLabel->setToolTip(folder);
}

void TAboutFrame::SelButton1Click()
{
    HelpAbout::openWebAddress(MakerWebAddress);
}
