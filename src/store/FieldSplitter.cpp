/*
 * Parse alternates the two searches over Text, one finding where a field starts and the other the
 * separator that ends it, and refills Items on each call.
 */
#include "FieldSplitter.h"

// Positions are as wide as the text, so a history of any length splits whole.

void FieldSplitter::Parse(QChar separator)
{
    Items.clear();
    if (Text.isEmpty())
        return;
    qsizetype pos = 1;
    for (;;) {
        const qsizetype start = FindOtherChar(separator, Text, pos);
        if (start == 0)
            return;
        const qsizetype end = FindChar(separator, Text, start + 1);
        if (end == 0) {
            Items.append(Text.mid(start - 1));
            return;
        }
        // For ";a;;b" split at ';', start is 2 and end 3, so mid(1, 1) gives "a"; the search
        // resumes at 4 and finds "b" at 5.
        Items.append(Text.mid(start - 1, end - start));
        pos = end + 1;
    }
}

qsizetype FieldSplitter::FindChar(QChar c, const QString& text, qsizetype start)
{
    for (qsizetype i = qMax<qsizetype>(start, 1); i <= text.size(); ++i) {
        if (text[i - 1] == c)
            return i;
    }
    return 0;
}

qsizetype FieldSplitter::FindOtherChar(QChar c, const QString& text, qsizetype start)
{
    for (qsizetype i = qMax<qsizetype>(start, 1); i <= text.size(); ++i) {
        if (text[i - 1] != c)
            return i;
    }
    return 0;
}
