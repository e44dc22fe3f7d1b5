/*
 * Keeps one name, stored before changed() goes out so slots read the new one.
 */
#include "CurrentUser.h"

CurrentUser::CurrentUser(QObject* parent)
    : QObject(parent)
{
}

void CurrentUser::setName(const QString& text)
{
    const QString name = text.left(MaxLength);
    if (name == m_name)
        return;
    m_name = name;
    emit changed(m_name);
}
