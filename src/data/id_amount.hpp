#pragma once

namespace chipstorm {

// The pair behind every reward, price and bonus; as a reward or price, id is a REWARD_ITEM_ID.
struct IdAmount {
    int id = 0;
    int amount = 0;
    bool operator==(const IdAmount&) const = default;
};

}  // namespace chipstorm
