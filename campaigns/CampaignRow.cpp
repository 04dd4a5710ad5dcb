#include "CampaignRow.h"

#include <cstring>

CampaignRow::CampaignRow(const Texts& texts)
{
    qsizetype length = 0;
    for (int field = Id; field < FieldCount; ++field) {
        length += texts[field].size();
        m_ends[field] = std::uint32_t(length);
    }
    if (length == 0) {
        return;
    }
    // Sized once and filled in place: a listing makes a row of every campaign.
    m_texts = QString(length, Qt::Uninitialized);
    QChar* out = m_texts.data();
    for (const QString& text : texts) {
        std::memcpy(out, text.constData(), std::size_t(text.size()) * sizeof(QChar));
        out += text.size();
    }
}
