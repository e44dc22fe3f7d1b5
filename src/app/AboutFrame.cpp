#include "AboutFrame.h"

#include "HelpAbout.h"
#include "MovieLayer.h"
#include "store/ProgramFolder.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"

#include <QDir>
#include <QLabel>

const QString AboutFrame::MakerWebAddress = QStringLiteral("https://zelvora.example.org/");

AboutFrame::AboutFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AboutFrame"));
    // The stored size; the About handler fits it to the content area when it creates it.
    resize(434, 281);
    FrameStyle::apply(this);

    movie = new MovieLayer(this);
    movie->setObjectName(QStringLiteral("movie"));
    movie->setGeometry(0, 0, 433, 249);

    webButton = HoverButton::create(this, QStringLiteral("webButton"), QRect(8, 257, 98, 20),
                                    QStringLiteral("Korvelin"), tr("on the web !"),
                                    this, &AboutFrame::openMakerWebSite);

    // Where this person's data is, for a backup; a long path keeps both of its ends.
    DataFolderLabel = new QLabel(this);
    DataFolderLabel->setObjectName(QStringLiteral("DataFolderLabel"));
    DataFolderLabel->setGeometry(114, 257, 312, 20);
    DataFolderLabel->setFont(Fonts::arial(11));
    DataFolderLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DataFolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    showDataFolder();
}

void AboutFrame::reloadOnShow()
{
    showDataFolder();
}

void AboutFrame::showDataFolder()
{
    QString folder = QDir::toNativeSeparators(ProgramFolder::path());
    if (folder.size() > 1 && folder.endsWith(QDir::separator()))
        folder.chop(1);
    const QString text = tr("Data: %1").arg(folder);
    DataFolderLabel->setText(
        DataFolderLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, DataFolderLabel->width()));
    DataFolderLabel->setToolTip(folder);
}

void AboutFrame::openMakerWebSite()
{
    HelpAbout::openWebAddress(MakerWebAddress);
}
