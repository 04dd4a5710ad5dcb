/*
 * Keeps the campaigns in a vector sorted by id, which lookups search by halving. Reads take the
 * mutex shared and changes take it exclusively. A change is worked out and checked on a separate
 * campaign, and reaches the vector only when nothing can refuse it any more.
 */
#include "CampaignStore.h"

#include "ServiceFault.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

CampaignStore::CampaignStore(std::vector<Campaign> campaigns)
    : m_campaigns(std::move(campaigns))
{
    for (std::size_t i = 0; i < m_campaigns.size(); ++i) {
        // Equal ids are refused as well. indexOf() relies on this order, and add() on the last id
        // being the highest.
        if (m_campaigns[i].id <= 0 || (i > 0 && m_campaigns[i].id <= m_campaigns[i - 1].id)) {
            throw std::invalid_argument("campaign store: ids must be positive and ascending");
        }
    }
}

void CampaignStore::read(const std::function<void(const std::vector<Campaign>&)>& reader) const
{
    std::shared_lock lock(m_mutex);
    reader(m_campaigns);
}

std::size_t CampaignStore::indexOf(std::int64_t id) const
{
    // This finds the first id that is not smaller, which may be a higher one: with 1001 and 1003
    // stored, 1002 lands on 1003. Hence the second test below.
    const auto it =
        std::lower_bound(m_campaigns.begin(), m_campaigns.end(), id,
                         [](const Campaign& campaign, std::int64_t key) { return campaign.id < key; });
    if (it == m_campaigns.end() || it->id != id) {
        throw ServiceFault(Faults::UnknownCampaign, "there is no campaign with id " + std::to_string(id),
                           std::to_string(id));
    }
    return std::size_t(it - m_campaigns.begin());
}

Campaign CampaignStore::find(std::int64_t id) const
{
    std::shared_lock lock(m_mutex);
    // The copy is made before the lock is released, so the caller never holds a reference into the
    // vector.
    return m_campaigns[indexOf(id)];
}

Campaign CampaignStore::update(const CampaignChanges& changes)
{
    if (!changes.id) {
        throw ServiceFault(Faults::MissingId,
                           "the campaign has no id: updateCampaign needs the id of the campaign to change",
                           "id");
    }
    // One lock covers lookup, check and write, so no other change can slip in between and be
    // overwritten.
    std::unique_lock lock(m_mutex);
    Campaign& stored = m_campaigns[indexOf(*changes.id)];
    // The changes go to a copy; if checkCampaign() throws, the stored campaign is untouched.
    Campaign changed = stored;
    applyChanges(changed, changes);
    checkCampaign(changed);
    stored = changed;
    return changed;
}

Campaign CampaignStore::add(const CampaignChanges& changes)
{
    if (changes.id) {
        throw ServiceFault(Faults::UnwantedId,
                           "addCampaign gives the new campaign its id: the campaign must not have one",
                           std::to_string(*changes.id));
    }
    for (const auto& [present, element] :
         {std::pair{changes.name.has_value(), "name"}, std::pair{changes.status.has_value(), "status"},
          std::pair{changes.dailyBudget.has_value(), "dailyBudget"}}) {
        if (!present) {
            throw ServiceFault(Faults::MissingElement, std::string("the new campaign has no ") + element,
                               element);
        }
    }
    // Built and checked without the lock, as nothing here depends on the other campaigns. Only the
    // id does.
    Campaign added;
    applyChanges(added, changes);
    checkCampaign(added);
    std::unique_lock lock(m_mutex);
    // Taken under the same lock as the append, so two threads cannot get the same id. After 1006
    // comes 1007, which keeps the vector sorted.
    added.id = m_campaigns.empty() ? 1 : m_campaigns.back().id + 1;
    m_campaigns.push_back(added);
    return added;
}
