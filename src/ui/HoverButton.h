#pragma once
// The flat hover button of every frame and dialog: a filled rectangle with thin border lines and a
// one-line caption, repainted in a hover and a pressed look as the mouse comes over it and presses.
// Qt has no windowless controls, so this is a light widget that paints itself.

#include <QColor>
#include <QWidget>

#include <functional>

class HoverButton : public QWidget {
    Q_OBJECT
public:
    enum Alignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
    enum class Look { Normal, Hover, Pressed };

    explicit HoverButton(QWidget* parent = nullptr);

    // A button with the look every frame shares (grey fill, white border, blue hover, centred
    // white Arial caption), placed and captioned; the click runs onClick.
    static HoverButton* create(QWidget* parent, const QString& name, const QRect& geometry,
                              const QString& caption, const QString& hint,
                              std::function<void()> onClick = {});
    // Sets the shared look on an existing button.
    void applyFrameLook();

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QColor Color() const { return m_color; }
    void setColor(const QColor& color);
    QColor ColorBorder() const { return m_colorBorder; }
    void setColorBorder(const QColor& color);
    QColor ColorOverCaption() const { return m_colorOverCaption; }
    void setColorOverCaption(const QColor& color) { m_colorOverCaption = color; }
    QColor ColorOver() const { return m_colorOver; }
    void setColorOver(const QColor& color) { m_colorOver = color; }
    QColor ColorDown() const { return m_colorDown; }
    void setColorDown(const QColor& color) { m_colorDown = color; }
    bool Enabled() const { return m_enabled; }
    void setEnabledState(bool enabled) { m_enabled = enabled; }
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    // The colour of Font: the caption colour of the normal look.
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor& color);

    Look lastLook() const { return m_look; } // the look drawn last, for tests

    // A click without the mouse (a screen reader's press): OnClick and clicked(), when enabled.
    void click();
    // What a screen reader calls the button: its caption, or its hint when the caption is only a
    // sign ("+", "-"); the accessible name, when one is set, wins.
    QString spokenName() const;

    // Events; set them or connect to the signals below.
    std::function<void()> OnClick;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseDown;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseUp;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void drawLook(Look look);

    QString m_caption;
    QColor m_color;
    QColor m_colorBorder;
    QColor m_colorOverCaption;
    QColor m_colorOver;
    QColor m_colorDown;
    QColor m_fontColor;
    QColor m_textColor;
    bool m_enabled = true;
    Alignment m_alignment = taLeftJustify;
    int m_borderWidth = 1;
    Look m_look = Look::Normal;
    bool m_pressedInside = false;
};
