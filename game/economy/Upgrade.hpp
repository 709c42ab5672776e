#pragma once
#include <cstdint>
#include <string>

#include "platform/reflect/Asset.hpp"

namespace Ploma {

class UpgradeReceiverComponent;
class UpgradeSystem;

// One kind of vehicle upgrade sold at the upgrade area: its caption, its
// linear price rule, how many of it the vehicle has, its limit and what it
// changes. The counts live in the stats' save sub-records, so a purchase is
// part of the saved progress.
class Upgrade : public Halden::Asset {
public:
    const std::string& UpgradeName() const { return upgradeName; }
    const std::string& DisplayName() const { return displayName; }
    std::int32_t InitialPrice() const { return initialPrice; }
    std::int32_t IncrementPricePerIndex() const { return incrementPricePerIndex; }
    // The price of the purchase after `upgradeCount` earlier ones.
    std::int32_t GetPriceIncremented(std::int32_t upgradeCount) const;

    virtual std::int32_t GetUpgradeIndex(const UpgradeReceiverComponent& receiver) const = 0;
    virtual bool CanBuy(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                        std::int32_t money, std::int32_t currentUpgradeCount) const;
    virtual bool IsMaxUpgrade(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                              std::int32_t currentUpgradeCount) const = 0;
    virtual void Apply(UpgradeReceiverComponent& receiver, UpgradeSystem& system) const = 0;

    // A saved count is not trusted: the purchases are made again from none,
    // up to the saved count or the kind's limit, so the count stays inside
    // the limit and the stat's increment follows from it (the same value,
    // bit for bit, as buying them one by one). Announces nothing. Answers
    // "name: old -> new" when the saved values were not in line, else empty.
    std::string BringInLine(UpgradeReceiverComponent& receiver, const UpgradeSystem& system) const;

    // Authored.
    std::string upgradeName;
    std::string displayName;  // the string tables' key of the upgrade's name
    std::int32_t initialPrice = 100;
    std::int32_t incrementPricePerIndex = 100;

protected:
    // This kind's count and increment back to none, and one more purchase,
    // on the stat alone.
    virtual void Clear(UpgradeReceiverComponent& receiver) const = 0;
    virtual void AddOne(UpgradeReceiverComponent& receiver) const = 0;

    // The fields every kind shares, on the kind's own registration.
    template <class Builder>
    static Builder& RegisterCommon(Builder& builder) {
        return builder.template Field<std::string>("upgradeName", &Upgrade::upgradeName)
            .template Field<std::string>("displayName", &Upgrade::displayName)
            .template Field<std::int32_t>("initialPrice", &Upgrade::initialPrice)
            .template Field<std::int32_t>("incrementPricePerIndex", &Upgrade::incrementPricePerIndex);
    }
};

}  // namespace Ploma
