#pragma once

#include <QString>

#include <array>

// One campaign as the campaign list holds it: eight texts in column order. The id is the row's own
// text (column 0); the others are its sub-items 1 to 7.
struct CampaignRow {
    enum Field {
        Id,
        Name,
        Status,
        StartDay,
        EndDay,
        DailyBudget,
        LanguageTargeting,
        GeoTargeting,
        FieldCount
    };
    std::array<QString, FieldCount> texts;

    const QString& operator[](Field f) const { return texts[f]; }
    QString& operator[](Field f) { return texts[f]; }
};
