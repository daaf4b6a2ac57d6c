# engine_core: scene objects, components, reflection, scenes, routines, scene data.
add_library(engine_core STATIC
  object.cpp reflection.cpp value_ops.cpp json_writer.cpp component.cpp scene_object.cpp
  world.cpp routine.cpp event.cpp log.cpp random.cpp scene_loader.cpp yaml_support.cpp)
target_link_libraries(engine_core PUBLIC engine_base PRIVATE yaml-cpp playset_warnings)
