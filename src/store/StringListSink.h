#pragma once
// "A string list" that the stores fill: a clear, an append and an exact look-up that ignores
// letter case. The user boxes and list boxes of the frames implement it.

#include <QString>

class StringListSink {
public:
    virtual ~StringListSink() = default;
    virtual void clear() = 0;
    virtual void append(const QString& text) = 0;
    // Index of the entry equal to the text without regard to case, or -1.
    virtual int indexOf(const QString& text) const = 0;
};
