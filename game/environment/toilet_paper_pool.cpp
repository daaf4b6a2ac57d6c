/*
 * Hands out a small stock of ready-made sheets, one per call, placing each at the pool and letting
 * it go there. The count also picks the sheet, so they leave in descending order.
 */
#include "game/environment/toilet_paper_pool.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void TEMP_ToiletPaperPool::DispenseSheet() {
    if (leftInPool < 1 || leftInPool > kSheets) return;  // empty, or a count past the six
    const engine::Ref<engine::SceneObject>* sheets[kSheets] = {&Sheet01, &Sheet02, &Sheet03,
                                                               &Sheet04, &Sheet05, &Sheet06};
    // A count of 6 gives index 5, Sheet06, and a count of 1 gives index 0, Sheet01; the range
    // check above keeps the index inside the array.
    engine::SceneObject* sheet = sheets[leftInPool - 1]->get();
    if (!sheet) {
        engine::Log::Error("ERROR INSIDE : TEMP_ToiletPaperPool > DispenseSheet() no Sheet0" +
                           std::to_string(leftInPool));
        return;
    }
    sheet->SetActive(true);
    sheet->SetPosition(object().position());
    // Comes after the move, so the sheet is released from the pool's position and not from where
    // it was stored.
    if (ReleasedProp* prop = sheet->GetComponent<ReleasedProp>()) prop->OnTouchEnded();
    --leftInPool;
}

void TEMP_ToiletPaperPool::Reflect(engine::TypeBuilder<TEMP_ToiletPaperPool>& t) {
    t.ENGINE_FIELD(leftInPool)
        .ENGINE_FIELD(Sheet01)
        .ENGINE_FIELD(Sheet02)
        .ENGINE_FIELD(Sheet03)
        .ENGINE_FIELD(Sheet04)
        .ENGINE_FIELD(Sheet05)
        .ENGINE_FIELD(Sheet06);
    t.ENGINE_METHOD(DispenseSheet);
}

}  // namespace game
