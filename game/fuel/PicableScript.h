#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A piece of litter: a child of the litter group, tagged "pickable" on the "Interactable"
// layer. Grabbed with the basket in hand, it flies through the controller's two flight points
// into the basket, where it is counted and removed; the basket holds the controller's
// `trashTotalPickLength` pieces, and a full basket sends the player to the bin.
class PicableScript : public engine::Component {
  public:
    static constexpr float FlightLegSeconds = 0.2f;

    // Scene value: a piece with this set cannot be grabbed.
    bool Picked = false;

    static void Bind(engine::TypeBuilder<PicableScript>& t);

    // Collects the piece, or reports a full basket.
    void PickUpDrowUp();

    // On its way into the basket: already claimed, counted once when it lands.
    bool inFlight() const { return flying_; }
    // Pieces flying into the basket right now; they take room in it already.
    static int InFlight();

  private:
    void SetColliders(bool on);
    void Landed();

    bool flying_ = false;
};

}  // namespace roadside
