/*
 * Merges changes into a campaign and checks the campaign as a whole. The day rule needs both ends,
 * so a change that holds only endDay can be judged only once it is merged with the stored
 * startDay.
 */
#include "Campaign.h"

#include "ServiceFault.h"

void applyChanges(Campaign& campaign, const CampaignChanges& changes)
{
    // What counts is whether the optional is set, not what it holds: an empty startDay clears the
    // day, and an unset one keeps it.
    auto apply = [](auto& field, const auto& change) {
        if (change) {
            field = *change;
        }
    };
    apply(campaign.name, changes.name);
    apply(campaign.status, changes.status);
    apply(campaign.startDay, changes.startDay);
    apply(campaign.endDay, changes.endDay);
    apply(campaign.dailyBudget, changes.dailyBudget);
    apply(campaign.languageTargeting, changes.languageTargeting);
    apply(campaign.geoTargeting, changes.geoTargeting);
}

void checkCampaign(const Campaign& campaign)
{
    if (campaign.name.empty()) {
        throw ServiceFault(Faults::EmptyName, "the campaign name must not be empty", "name");
    }
    // YYYY-MM-DD texts compare in the order of their days.
    if (!campaign.startDay.empty() && !campaign.endDay.empty() && campaign.endDay < campaign.startDay) {
        throw ServiceFault(Faults::EndBeforeStart,
                           "endDay " + campaign.endDay + " is before startDay " + campaign.startDay,
                           campaign.endDay);
    }
}
