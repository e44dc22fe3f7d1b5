#pragma once
// Splits a text at a separator into its fields; separators in a row count as one and
// produce no empty fields. Positions count from 1; 0 means "none".

#include <QString>
#include <QStringList>

class FieldSplitter {
public:
    QStringList Items;
    QString Text;

    void Parse(QChar separator);
    static qsizetype FindChar(QChar c, const QString& text, qsizetype start);
    static qsizetype FindOtherChar(QChar c, const QString& text, qsizetype start);
};
