/*
 * Passes a store's clear, append and look-up calls on to a QListWidget, which holds the strings
 * itself; no copy is kept here.
 */
#include "ListWidgetStringList.h"

#include <QListWidget>

ListWidgetStringList::ListWidgetStringList(QListWidget* list)
    : m_list(list)
{
}

void ListWidgetStringList::clear()
{
    m_list->clear();
}

void ListWidgetStringList::append(const QString& text)
{
    m_list->addItem(text); // a sorted list box keeps its own order
}

// Gives the first matching row, letter case ignored, or -1.
int ListWidgetStringList::indexOf(const QString& text) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
