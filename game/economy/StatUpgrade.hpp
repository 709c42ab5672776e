#pragma once
#include <cstdint>

#include "game/economy/Upgrade.hpp"
#include "game/economy/UpgradeSystem.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"

namespace Ploma {

// What sets one upgrade kind apart: the receiver's stat it grows, the
// increment and the purchase count in that stat's save record, the stat's
// value now and the limit that value stops at, the upgrade system's call that
// buys one, and the kind's authored increment.
template <class Kind, class Stat, class Value>
struct UpgradeTrack {
    Stat* UpgradeReceiverComponent::*stat;
    Value Stat::SaveData::*increment;
    std::int32_t Stat::SaveData::*count;
    Value (Stat::*current)() const;
    Value limit;
    void (UpgradeSystem::*buy)(UpgradeReceiverComponent&, Value);
    Value Kind::*step;
};

// The code the upgrade kinds share; a kind names its track as `Kind::TRACK`.
// The limit is tested on the stat's value: the count handed in is not looked at.
template <class Kind, class Stat, class Value>
class StatUpgrade : public Upgrade {
public:
    using Track = UpgradeTrack<Kind, Stat, Value>;

    std::int32_t GetUpgradeIndex(const UpgradeReceiverComponent& receiver) const final {
        return StatOf(receiver).saveData->*Kind::TRACK.count;
    }
    bool IsMaxUpgrade(const UpgradeReceiverComponent& receiver, const UpgradeSystem&,
                      std::int32_t) const final {
        return (StatOf(receiver).*Kind::TRACK.current)() >= Kind::TRACK.limit;
    }
    void Apply(UpgradeReceiverComponent& receiver, UpgradeSystem& system) const final {
        (system.*Kind::TRACK.buy)(receiver, Step());
    }

protected:
    void Clear(UpgradeReceiverComponent& receiver) const final {
        typename Stat::SaveData& record = *StatOf(receiver).saveData;
        record.*Kind::TRACK.increment = Value{};
        record.*Kind::TRACK.count = 0;
    }
    void AddOne(UpgradeReceiverComponent& receiver) const final {
        typename Stat::SaveData& record = *StatOf(receiver).saveData;
        record.*Kind::TRACK.increment += Step();
        record.*Kind::TRACK.count += 1;
    }

private:
    static Stat& StatOf(const UpgradeReceiverComponent& receiver) { return *(receiver.*Kind::TRACK.stat); }
    Value Step() const { return static_cast<const Kind&>(*this).*Kind::TRACK.step; }
};

}  // namespace Ploma
