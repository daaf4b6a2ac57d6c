#pragma once
// The props benches' scene: 2,000 props in rows of 100 on twenty floor strips (levels 1
// to 20), as YAML text. A bench appends its own objects after it.

#include <string>

namespace bench_props {

inline constexpr int kProps = 2000;

inline std::string CrowdedPropsScene() {
    std::string s = "objects:\n  - name: Props\n    children:\n";
    for (int i = 0; i < kProps; ++i) {
        const int row = i / 100, col = i % 100;
        s += "      - name: P" + std::to_string(i) + "\n        layer: 17\n        position: [" +
             std::to_string(col * 1.5f) + ", " + std::to_string(row * 3.0f + 0.5f) + "]\n";
        s += "        components:\n          - {type: Prop_Controller, Props: \"/Props\", floorOffset: 0.5}\n"
             "          - {type: BoxCollider}\n          - {type: Body}\n"
             "          - {type: SortingGroup, sortingLayerName: Floor01}\n";
        s += "        children:\n          - name: Foot\n            position: [0, -0.5]\n"
             "            components: [{type: Prop_Foot}, {type: BoxCollider, size: [0.2, 0.2]}]\n";
    }
    for (int row = 0; row < kProps / 100; ++row) {
        s += "  - name: Floor" + std::to_string(row) + "\n    layer: 10\n    position: [75, " +
             std::to_string(row * 3.0f) + "]\n    components:\n      - {type: ENV_FloorCollider, floorColliderLevel: " +
             std::to_string(row + 1) + "}\n      - {type: BoxCollider, size: [160, 0.4]}\n";
    }
    return s;
}

}  // namespace bench_props
