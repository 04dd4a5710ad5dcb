#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// One campaign as the campaign list holds it: a text of each field, in column order (CampaignFields.h).
// The id is the row's own text (column 0); the others are its sub-items. The texts stand one after another
// in one string, so that a row is one allocation, whatever its texts.
//
//   const CampaignRow row({id, name, status, startDay, endDay, budget, languages, geo});
//   row[CampaignRow::Status];  // "Active", a copy; row.text(CampaignRow::Status) reads it in place
class CampaignRow {
public:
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
    using Texts = std::array<QString, FieldCount>;

    // Eight empty texts.
    CampaignRow() = default;
    // The texts in column order.
    explicit CampaignRow(const Texts& texts);

    // The text of `field`, as a string of its own.
    QString operator[](Field field) const { return text(field).toString(); }
    // The text of `field` where the row holds it: valid while the row lives unchanged.
    QStringView text(Field field) const
    {
        const std::uint32_t start = field == Id ? 0 : m_ends[field - 1];
        return QStringView(m_texts).mid(start, m_ends[field] - start);
    }

private:
    QString m_texts;
    std::array<std::uint32_t, FieldCount> m_ends{};  // where each text ends in m_texts
};
