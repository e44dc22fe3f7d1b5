#pragma once
// Lets a store fill a list box (the profiles list, the food library list).

#include "store/StringListSink.h"

class QListWidget;

class ListWidgetStringList : public StringListSink {
public:
    explicit ListWidgetStringList(QListWidget* list);

    void clear() override;
    void append(const QString& text) override;
    int indexOf(const QString& text) const override;

private:
    QListWidget* m_list;
};
