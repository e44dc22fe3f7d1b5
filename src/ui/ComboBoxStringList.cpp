#include "ComboBoxStringList.h"

#include <QComboBox>
#include <QSignalBlocker>

ComboBoxStringList::ComboBoxStringList(QComboBox* box)
    : m_box(box)
{
}

void ComboBoxStringList::clear()
{
    // Refilling the list is the program's doing, not a change of the box's text by the user.
    const QSignalBlocker blocker(m_box);
    const QString text = m_box->currentText();
    m_box->clear();
    m_box->setEditText(text);
}

void ComboBoxStringList::append(const QString& text)
{
    const QSignalBlocker blocker(m_box);
    const QString current = m_box->currentText();
    m_box->addItem(text);
    m_box->setEditText(current);
}

int ComboBoxStringList::indexOf(const QString& text) const
{
    for (int i = 0; i < m_box->count(); ++i) {
        if (m_box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
