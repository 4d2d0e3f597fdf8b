#pragma once

namespace roadside {

// The kinds of washing level the catalogue can hold; the station's wash is `CarWash`.
enum class LevelType { WashLion = 0, GirlStatue = 1, BikeWash = 2, SlideWash = 3, CarWash = 4 };

}  // namespace roadside
