/*
 * Joins a campaign's texts into one string, noting where each ends, and hands them back
 * separately.
 */
#include "CampaignRow.h"

CampaignRow::CampaignRow(const Texts& texts)
{
    qsizetype length = 0;
    for (const QString& text : texts) {
        length += text.size();
    }
    m_texts.reserve(length);
    for (int field = Id; field < FieldCount; ++field) {
        m_texts += texts[field];
        // Texts of 3 and 5 characters end at 3 and 8; an empty one repeats the previous end.
        m_ends[field] = std::uint32_t(m_texts.size());
    }
}

CampaignRow::Texts CampaignRow::texts() const
{
    Texts texts;
    for (int field = Id; field < FieldCount; ++field) {
        texts[field] = (*this)[Field(field)];
    }
    return texts;
}
