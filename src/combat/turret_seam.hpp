#pragma once
// What a placed turret hears from the robot: the turret's own behaviour (on its
// template) implements this. A turret template without one is only placed and
// taken away when its lifetime ends.

namespace chipstorm {

class Player1;
struct ChipsetLiveData;

class TurretInit {
public:
    virtual ~TurretInit() = default;
    virtual void init_turret(ChipsetLiveData* m_live_data, int m_chipset, Player1* m_player1) = 0;
};

}  // namespace chipstorm
