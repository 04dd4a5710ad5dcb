#pragma once

#include "CampaignRow.h"

#include <array>
#include <string_view>

// A campaign's fields, one row each in the order of the row's texts (CampaignRow::Field), which is the order
// the listing reads them in: the element that carries the field in the listing's reply and in the update's
// fragment, the campaign list's column, the details box the window shows it in and reads it back from, and
// how the update sends it. The listing's paths, the update's fragment, the list's columns and the window's
// details are all made from it.
//
//   const CampaignField& status = campaignFields[CampaignRow::Status];
//   status.element;  // u"status"
//   status.box;      // DetailsBox::StatusChoice

// The box of the window's details frame that shows a field and that the update reads it back from; the
// window maps each to its control.
enum class DetailsBox {
    None,          // no box: the frame's caption names the id, and the update sends the selected row's
    Text,          // a text box, shown from its start and sent as it reads
    StatusChoice,  // the choice of the service's statuses: the item of the field's text, none if no item has
                   // it
};

// How the update sends a field.
enum class UpdateForm {
    Text,    // escaped, so that it reaches the service as typed
    Day,     // its first ten characters (a timestamp's date part), escaped
    Markup,  // as markup of its own (a targeting setting carries child elements), refused unless well-formed
};

struct CampaignField {
    CampaignRow::Field field;
    std::u16string_view element;  // the element's name in the listing's reply and the update's fragment
    const char* header;           // the campaign list's column header
    int columnWidth;  // the column's width in twips; 0 hides it, and its cells still hold the field
    DetailsBox box;
    UpdateForm update;
    const char* markupName = nullptr;  // UpdateForm::Markup: the field as its refusal names it
};

inline constexpr std::array<CampaignField, CampaignRow::FieldCount> campaignFields = {{
    {CampaignRow::Id, u"id", "ID", 1501, DetailsBox::None, UpdateForm::Text},
    {CampaignRow::Name, u"name", "Name", 5440, DetailsBox::Text, UpdateForm::Text},
    {CampaignRow::Status, u"status", "Status", 1440, DetailsBox::StatusChoice, UpdateForm::Text},
    {CampaignRow::StartDay, u"startDay", "Start Date", 0, DetailsBox::Text, UpdateForm::Day},
    {CampaignRow::EndDay, u"endDay", "End Date", 0, DetailsBox::Text, UpdateForm::Day},
    {CampaignRow::DailyBudget, u"dailyBudget", "Daily Budget", 0, DetailsBox::Text, UpdateForm::Text},
    {CampaignRow::LanguageTargeting, u"languageTargeting", "Language", 0, DetailsBox::Text,
     UpdateForm::Markup, "Language targeting"},
    {CampaignRow::GeoTargeting, u"geoTargeting", "Geo", 0, DetailsBox::Text, UpdateForm::Markup,
     "Geo targeting"},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < campaignFields.size(); ++i) {
            const CampaignField& field = campaignFields[i];
            if (std::size_t(field.field) != i || field.element.empty() || !field.header
                || (field.update == UpdateForm::Markup) != (field.markupName != nullptr)) {
                return false;
            }
        }
        return true;
    }(),
    "each field of a campaign row has its row, in the row's order, with an element and a header, and a name "
    "for the refusal of its markup exactly when it is sent as markup");
