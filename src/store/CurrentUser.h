#pragma once
// The user the frames preset their user boxes to: read from the settings at start, changed by
// the statistics frame. One holder for the whole run, shared by every frame that needs it.

#include <QObject>
#include <QString>

class CurrentUser : public QObject {
    Q_OBJECT
public:
    // A day record holds 60 characters of a name, so no longer name can be anyone's.
    static constexpr qsizetype MaxLength = 60;

    explicit CurrentUser(QObject* parent = nullptr);

    QString name() const { return m_name; }
    // Cuts the text to MaxLength characters; announces a change.
    void setName(const QString& text);

signals:
    void changed(const QString& name);

private:
    QString m_name;
};
