#pragma once
// Lets a store fill the list of a combo box (the user boxes).

#include "store/StringListSink.h"

class QComboBox;

class ComboBoxStringList : public StringListSink {
public:
    explicit ComboBoxStringList(QComboBox* box);

    void clear() override;      // the list only; the box's edit text stays
    void append(const QString& text) override;
    int indexOf(const QString& text) const override;

private:
    QComboBox* m_box;
};
