/*
 * Places a movie above a web button and a line of text, and refreshes them on each showing. The
 * constructor fills the line once; reloadOnShow() fills it again, then gives the movie its file
 * and starts it, so no GIF is set before the first showing. The button's click goes through
 * HelpAbout, which checks the address.
 */
#include "AboutFrame.h"

#include "HelpAbout.h"
#include "MovieLayer.h"
#include "store/ProgramFolder.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"
#include "Version.h"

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

    m_movie = new MovieLayer(this);
    m_movie->setObjectName(QStringLiteral("movie"));
    m_movie->setGeometry(0, 0, 433, 249);

    HoverButton::create(this, QStringLiteral("webButton"), QRect(8, 257, 98, 20),
                                    QStringLiteral("Korvelin"), tr("on the web !"),
                                    this, &AboutFrame::openMakerWebSite);

    // The version, and where this person's data is, for a backup; a long path keeps both of its ends.
    m_dataFolder = new QLabel(this);
    m_dataFolder->setObjectName(QStringLiteral("dataFolder"));
    m_dataFolder->setGeometry(114, 257, 312, 20);
    m_dataFolder->setFont(Fonts::arial(11));
    m_dataFolder->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dataFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Comes after the font and geometry are set, since the text is shortened to fit them.
    showDataFolder();
}

void AboutFrame::reloadOnShow()
{
    showDataFolder();
    m_movie->setMovie(ProgramFolder::resource(QStringLiteral("help/Images/about.gif")));
    m_movie->play();
}

void AboutFrame::showDataFolder()
{
    QString folder = QDir::toNativeSeparators(ProgramFolder::path());
    // A root folder such as "/" keeps its only separator, while "/data/" becomes "/data".
    if (folder.size() > 1 && folder.endsWith(QDir::separator()))
        folder.chop(1);
    const QString text = tr("Version %1 \u00b7 Data: %2").arg(QStringLiteral(ZELVORA_VERSION), folder);
    // The middle is cut only in the label; the tooltip gets the full folder.
    m_dataFolder->setText(m_dataFolder->fontMetrics().elidedText(text, Qt::ElideMiddle, m_dataFolder->width()));
    m_dataFolder->setToolTip(folder);
}

void AboutFrame::openMakerWebSite()
{
    HelpAbout::openWebAddress(MakerWebAddress);
}
