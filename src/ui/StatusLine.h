#pragma once
// A one-line note on navy that says what an action just did ("Stored for Ann Lee, 17 Dec 2026"),
// stays for a few seconds and fades away. A screen reader hears each note as it comes: the line is
// named by it and raises an alert. Errors are no notes: they keep their message boxes.

#include <QLabel>
#include <QStringList>

class QDate;
class QFontMetrics;
class QGraphicsOpacityEffect;
class QLocale;
class QPropertyAnimation;
class QTimer;

class StatusLine : public QLabel {
    Q_OBJECT
public:
    // Hidden until the first note; place it with setGeometry on a free strip of the frame.
    explicit StatusLine(QWidget* parent = nullptr);

    // Shows the note at full strength and starts the wait before it fades. A note wider than the
    // line goes on to a second line where the height leaves room for one, is cut at its end when
    // it still does not fit, and its tooltip holds it whole.
    void showMessage(const QString& message);
    // The note shown, or an empty text once it has faded.
    QString message() const { return m_message; }
    // The note's lines as they fit the line's room now.
    QStringList shownLines() const;

    // How long a note stays, and how long it takes to fade; tests shorten them.
    void setHoldDuration(int milliseconds);
    void setFadeDuration(int milliseconds);
    int holdDuration() const;
    int fadeDuration() const;
    // Whether a note is showing or fading (false once it has gone).
    bool isShowingMessage() const { return !m_message.isEmpty(); }
    bool isFading() const;

    // A day as a note says it: day, short month name and year in the locale's order and language
    // ("17 Dec 2026", "Dec 17, 2026"), joined by no-break spaces so that it stays on one line.
    static QString shortDate(const QDate& date, const QLocale& locale);
    // The note broken into at most maxLines lines of the width, as the line paints it.
    static QStringList lines(const QString& message, const QFontMetrics& metrics, int width, int maxLines);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fadeOut();
    void clearMessage();

    QString m_message;
    QTimer* m_hold;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
};
