#pragma once
// Shift+F10 opens the context menu of the control that has the keyboard, as the Menu key does:
// many keyboards have no Menu key. Installed once on the application.

#include <QObject>

class ContextMenuKey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
