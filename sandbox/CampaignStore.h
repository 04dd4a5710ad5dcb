#pragma once

#include "Campaign.h"

#include <cstdint>
#include <functional>
#include <shared_mutex>
#include <vector>

// The campaigns of one run, in memory, in the order of their ids. Safe to use from many threads at
// once: readers share the store, a change has it to itself. A refused change leaves it as it was.
class CampaignStore {
public:
    // Ids must be positive and ascending; they are kept as given.
    explicit CampaignStore(std::vector<Campaign> campaigns);

    // Calls `reader` with every campaign, in id order, while no change can happen.
    void read(const std::function<void(const std::vector<Campaign>&)>& reader) const;

    // Throws ServiceFault when there is no campaign with that id.
    Campaign find(std::int64_t id) const;

    // Applies `changes` to the campaign with id `*changes.id`, and returns the campaign as it now is.
    // Throws ServiceFault (nothing changed) when the id is missing or unknown, or the result breaks a
    // rule of checkCampaign().
    Campaign update(const CampaignChanges& changes);

    // Creates a campaign from `changes`, which must name no id and must hold a name, a status and a
    // daily budget; the rest defaults to empty. Returns it with its new id, the next after the
    // highest so far. Throws ServiceFault (nothing added) otherwise.
    Campaign add(const CampaignChanges& changes);

private:
    // Where the campaign with `id` stands; call with the lock held. Throws ServiceFault when there is
    // none.
    std::size_t indexOf(std::int64_t id) const;

    mutable std::shared_mutex m_mutex;
    std::vector<Campaign> m_campaigns;
};
