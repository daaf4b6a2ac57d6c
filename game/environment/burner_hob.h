#pragma once
// BurnerHob: the hob whose burners an ENV_Hob_Burners switches (Machine_Kitchen_Hob).

namespace game {

class BurnerHob {
public:
    virtual ~BurnerHob() = default;
    virtual void BurnersTapped(bool switchedOn) = 0;
};

}  // namespace game
