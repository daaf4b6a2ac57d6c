/*
 * Puts glasses or a beard on a doll's face and takes them off again. Contacts keep a list of
 * touched faces; a drop goes through TakeDrop to CheckIfDollShouldWearAccessory, which parents the
 * prop to the face and places it, or hands it back to the loose props. PositionAccessory does the
 * placing with PlaceAccessory, also when a doll wears the prop again. The face's wearing flag and
 * worn reference must change together: they are set on wearing and cleared in OnPickUp once the
 * prop is freed.
 */
#include "game/props/prop_accessory.h"

#include "engine/core/log.h"
#include "engine/physics/body2d.h"
#include "game/props/prop_hat.h"

namespace game {

namespace {

using kind = Prop_Accessory::kindOfAccessory;
using species = Doll_Controller::species;
using engine::Vec2;

bool Touches(const std::vector<engine::Ref<engine::SceneObject>>& touched, const engine::SceneObject* o) {
    for (const auto& t : touched)
        if (t.get() == o) return true;
    return false;
}

}  // namespace

// The offset turns with the head. With p (10, 20) and o (1, 3), glasses go to (11, 23) awake, (13,
// 19) lying right and (7, 21) lying left.
bool PlaceAccessory(kind k, species s, Vec2 p, Vec2 o, bool asleep, ENV_Bed::bedDirection direction,
                    AccessoryPlace& out) {
    const int si = static_cast<int>(s);
    if (si < 0 || si > 3 || (k != kind::glasses && k != kind::beard)) return false;
    const bool child = s == species::kitten || s == species::BunnyChild;
    const bool right = direction == ENV_Bed::bedDirection::right;
    // Glasses on every species, and a beard on an adult, follow the whole offset; a beard
    // on a child keeps only its sideways part.
    const bool whole = k == kind::glasses || !child;
    if (!asleep) {
        out.at = whole ? Vec2{p.x + o.x, p.y + o.y} : Vec2{p.x + o.x, p.y};
    } else if (right) {
        // A quarter turn clockwise maps (x, y) to (y, -x); a child's beard has no y part, so just
        // the -x term remains.
        out.at = whole ? Vec2{p.x + o.y, p.y - o.x} : Vec2{p.x, p.y - o.x};
    } else if (k == kind::glasses) {
        out.at = {p.x - o.y, p.y + o.x};
    } else {
        out.at = whole ? Vec2{p.x - o.y, p.y} : Vec2{p.x, p.y + o.x};
    }
    out.scale = child ? 0.8f : 1.0f;
    return true;
}

void Prop_Accessory::OnCreate() {
    if (!myPropController) myPropController = object().GetComponentInParent<Prop_Controller>();
}

// The prop controller's object is the one that gets moved, parented and scaled; without a
// controller this component's own object stands in.
engine::SceneObject& Prop_Accessory::AccessoryProp() const {
    if (const Prop_Controller* prop = myPropController.get()) return prop->object();
    return object();
}

void Prop_Accessory::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step != PickUpStep::Freed || !prop.object().CompareTag("Accessory")) return;
    // Taken off: the face wears it no more, even one whose contacts are off (asleep).
    if (Doll_Face* face = thisDollsHead.get()) {
        // thisDollsHead can name a face that wears another accessory, because a drop refused for
        // that reason sets it too. Comparing the objects keeps the other one's flag intact.
        if (face->glassesOnHead.get() == &prop.object()) {
            face->isWearingGlasses = false;
            face->glassesOnHead = nullptr;
        } else if (face->beardOnHead.get() == &prop.object()) {
            face->isWearingBeard = false;
            face->beardOnHead = nullptr;
        }
    }
    // Without this guard a prop that was never laid down would be turned as well.
    if (!isRotated) return;
    prop.TurnAboutZ(UprightTurn(accessoryDirection));
    isRotated = false;
}

bool Prop_Accessory::TakeDrop(Prop_Controller& prop) {
    if (!prop.object().CompareTag("Accessory")) return false;
    // Wearing needs both the controller's overDollFace and a contact still listed in faces_; with
    // no face recorded the drop goes on to the paw.
    if (prop.dollFaceObject)
        CheckIfDollShouldWearAccessory(prop.dollFaceObject.get(),
                                       prop.overDollFace && Touches(faces_, prop.dollFaceObject.get()));
    else prop.PawStep();
    return true;
}

void Prop_Accessory::WearAgain(engine::SceneObject& part) {
    if (Doll_Face* face = part.GetComponent<Doll_Face>()) thisDollsHead = face;
    PositionAccessory();
}

// Records the doll's pose without moving the prop. On waking the direction is kept, but isRotated
// is false, so OnPickUp no longer uses it.
void Prop_Accessory::LieDown(bool asleep, ENV_Bed::bedDirection direction) {
    isRotated = asleep;
    if (asleep) accessoryDirection = direction;
}

void Prop_Accessory::CheckIfDollShouldWearAccessory(engine::SceneObject* faceObject, bool overDollFace) {
    Doll_Face* face = faceObject ? faceObject->GetComponent<Doll_Face>() : nullptr;
    if (!face) return;
    thisDollsHead = face;
    // Remembered so that OnPickUp can undo the turn for the side the doll lay on.
    accessoryDirection = face->directionDollIsSleeping;
    engine::SceneObject& self = AccessoryProp();
    Prop_Controller* prop = myPropController.get();
    if (!overDollFace) {
        self.SetParent(prop ? prop->Props.get() : nullptr, true);
        thisDollsHead = nullptr;
        return;
    }
    const bool glasses = thisAccessoryType == kindOfAccessory::glasses;
    // These are references to the face's own fields, so the assignments at the end update the face
    // for whichever kind this is.
    bool& wearing = glasses ? face->isWearingGlasses : face->isWearingBeard;
    engine::Ref<engine::SceneObject>& worn = glasses ? face->glassesOnHead : face->beardOnHead;
    // Another of the same kind on this face: the prop controller lets this one fall.
    if (wearing && worn && worn.get() != &self) return;
    if (engine::Body* body = self.GetComponent<engine::Body>()) {
        // A kinematic body ignores gravity but keeps moving at the speed it has, so the velocity
        // must be zeroed too.
        body->SetBodyType(engine::Body::BodyType::Kinematic);
        body->SetVelocity({0, 0});
    }
    if (engine::SortingGroup* group = self.GetComponent<engine::SortingGroup>())
        if (!face->dollSortingGroup.empty()) group->sortingLayerName = face->dollSortingGroup;
    self.SetParent(&face->object(), true);
    PositionAccessory();
    wearing = true;
    worn = &self;
    if (prop) prop->isChildedToDoll = true;
}

void Prop_Accessory::PositionAccessory() {
    const Doll_Face* face = thisDollsHead.get();
    if (!face) return;
    engine::SceneObject& self = AccessoryProp();
    // Back to 1 first, so a child's 0.8 does not linger when no placement is found.
    self.SetLocalScale({1, 1, 1});
    const engine::Vec3 p = face->object().position();
    const bool bunny = face->dollSpecies == species::BunnyAdult || face->dollSpecies == species::BunnyChild;
    const bool glasses = thisAccessoryType == kindOfAccessory::glasses;
    const Vec2 offset = glasses ? (bunny ? glassesOffsetBunny : glassesOffset) : (bunny ? beardOffsetBunny : beardOffset);
    AccessoryPlace place{};
    if (thisAccessoryType != kindOfAccessory::glasses && thisAccessoryType != kindOfAccessory::beard) {
        engine::Log::Error("Error inside Prop_Accessory > PositionAccessory()");
    } else if (PlaceAccessory(thisAccessoryType, face->dollSpecies, {p.x, p.y}, offset, face->dollIsSleeping,
                              face->directionDollIsSleeping, place)) {
        // A smaller z is nearer the viewer: a face at z 5 puts the accessory at 3.
        self.SetPosition({place.at.x, place.at.y, p.z - kInFront});
        self.SetLocalScale({place.scale, place.scale, 1});
    }
    if (face->dollIsSleeping) {
        TurnAboutZ(AccessoryProp(), LyingTurn(face->directionDollIsSleeping));
        isRotated = true;
    }
}

void Prop_Accessory::OnContactBegin(engine::Collider& other) {
    if (other.object().CompareTag("DollFace") && !Touches(faces_, &other.object())) faces_.emplace_back(&other.object());
}

void Prop_Accessory::OnContactEnd(engine::Collider& other) {
    // Entries whose face is gone are dropped too. Erasing at index 0 wraps the unsigned i and the
    // loop's ++i brings it back to 0, so the element that moved down is checked next.
    for (size_t i = 0; i < faces_.size(); ++i)
        if (!faces_[i] || faces_[i].get() == &other.object()) faces_.erase(faces_.begin() + static_cast<long>(i--));
}

void Prop_Accessory::Reflect(engine::TypeBuilder<Prop_Accessory>& t) {
    t.ENGINE_FIELD(thisAccessoryType)
        .ENGINE_FIELD(glassesOffset)
        .ENGINE_FIELD(glassesOffsetBunny)
        .ENGINE_FIELD(beardOffset)
        .ENGINE_FIELD(beardOffsetBunny)
        .ENGINE_FIELD(myPropController)
        .ENGINE_FIELD(isRotated)
        .ENGINE_FIELD(accessoryDirection)
        .ENGINE_FIELD(thisDollsHead);
    t.ENGINE_METHOD(PositionAccessory);
}

}  // namespace game
