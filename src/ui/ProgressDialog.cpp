/*
 * Shows a delayed, modal progress box for work that runs on the GUI thread. The work calls
 * update() as it goes; the first call after the delay brings the dialog up, and from then on each
 * call moves the bar and lets pending events run, which is where a click on "Cancel" gets in.
 * reject() only sets a flag, which update() hands back as false, so stopping is left to the work
 * itself.
 */
#include "ProgressDialog.h"

#include "FrameStyle.h"
#include "HoverButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {

// In milliseconds, read afresh at each update() of a dialog still hidden.
int g_delay = 500;

// The bar counts in thousandths, so a qint64 total never has to fit its int range.
constexpr int Steps = 1000;

const char* const kStyleSheet = R"(
QProgressBar {
    color: @valueText;
    background: @fieldFill;
    border: 1px solid @skinLight;
    border-radius: 2px;
    text-align: center;
}
QProgressBar::chunk { background: @skinLight; }
)";

} // namespace

ProgressDialog::ProgressDialog(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    m_since.start();
    setObjectName(QStringLiteral("ProgressDialog"));
    setWindowTitle(QStringLiteral("Zelvora"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(300, 88);
    FrameStyle::apply(this);
    setStyleSheet(styleSheet() + FrameStyle::sheet(kStyleSheet));

    textLabel = FrameStyle::label(this, QStringLiteral("textLabel"), QPoint(12, 10), QString());
    textLabel->setFixedWidth(276);
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setGeometry(12, 30, 276, 18);
    bar->setRange(0, Steps);
    bar->setValue(0);
    // Comes after the label's width is fixed and the bar is made: setText() cuts the text to that
    // width and names the bar.
    setText(text);
    cancelButton = HoverButton::create(this, QStringLiteral("cancelButton"), QRect(239, 60, 49, 20), tr("Cancel"),
                                       QString(), this, &ProgressDialog::reject);
    cancelButton->setAccessibleDescription(tr("Stops the work and leaves every file as it was"));
    cancelButton->setFocus();
}

void ProgressDialog::setDelay(int milliseconds)
{
    g_delay = std::max(0, milliseconds);
}

int ProgressDialog::delay()
{
    return g_delay;
}

void ProgressDialog::setCancellable(bool cancellable)
{
    m_cancellable = cancellable;
    cancelButton->setVisible(cancellable);
}

void ProgressDialog::setText(const QString& text)
{
    // A long file name is cut at the end; the tooltip holds it whole.
    const QString shown = textLabel->fontMetrics().elidedText(text, Qt::ElideRight, textLabel->width());
    textLabel->setText(shown);
    textLabel->setToolTip(shown == text ? QString() : text);
    bar->setAccessibleName(text);
}

bool ProgressDialog::update(qint64 done, qint64 total)
{
    // Once cancelled, no more events are run and the bar stays where it was.
    if (m_cancelled)
        return false;
    if (!isVisible()) {
        // Quick work never flashes a dialog.
        if (m_since.elapsed() < g_delay)
            return true;
        show();
        raise();
        activateWindow();
        emit appeared();
    }
    if (total > 0) {
        bar->setRange(0, Steps);
        // Multiplied before dividing, or the whole-number division would give 0 until the end: 250
        // of 2000 gives 125. A done beyond total stops at 1000.
        bar->setValue(int(std::clamp<qint64>(done * Steps / total, 0, Steps)));
    } else {
        // An empty range makes QProgressBar show a busy bar; a later call with a known total sets
        // the scale again.
        bar->setRange(0, 0);
    }
    // Input and painting, no timers (see the header).
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
    // Read again, since reject() may have run inside processEvents().
    return !m_cancelled;
}

// QDialog::reject() is not called, as it would hide the dialog at once.
void ProgressDialog::reject()
{
    if (m_cancelled || !m_cancellable)
        return;
    m_cancelled = true;
    // Stays up until the work has undone what it began.
    textLabel->setText(tr("Cancelling..."));
    cancelButton->setEnabled(false);
}
