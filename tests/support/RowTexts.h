#pragma once

#include "CampaignRow.h"

#include <QStringList>

// A row's eight texts in column order, to compare with the texts a test expects.
inline QStringList rowTexts(const CampaignRow& row)
{
    QStringList texts;
    for (int field = CampaignRow::Id; field < CampaignRow::FieldCount; ++field) {
        texts << row[CampaignRow::Field(field)];
    }
    return texts;
}
