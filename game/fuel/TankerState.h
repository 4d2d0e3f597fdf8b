#pragma once

namespace roadside {

// Where the one fuel order stands. Each step is taken only from the one before it, so a
// tanker that touches a volume twice, a lever pressed twice or an order button pressed while
// the tanker is out cannot deliver, charge or end an order twice.
enum class TankerState {
    NoOrder = 0,
    // Ordered: the tanker drives to the station (its stop volumes come up 20 s after the order).
    OnTheWay = 1,
    // Stopped at the station; the lever comes up 4 s after the arrival.
    AtStation = 2,
    // Lever turned: delivering until the booking.
    Delivering = 3,
    // Booked: the tanker drives out.
    Leaving = 4,
    // At the end of its route; ordering opens again 7 s later.
    Finishing = 5,
};

}  // namespace roadside
