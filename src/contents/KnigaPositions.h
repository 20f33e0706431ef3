#pragma once
// Where a contents tree of book variant 2 gets the position services it lists
// positions with (codes, the filter's facts, the closed-rate and
// representative images). The position display implements it; without it a
// tree makes codes itself and shows neither image.

#include "contents/WKnigaID.h"

class KnigaPositions {
public:
    virtual ~KnigaPositions() = default;
    virtual WKnigaID::PositionServices MakeServices() = 0;
};
