# kv_table_chaines(<target> <dir>...): a static library holding the string table
# built from every *.txt of the given folders under resources/.
function(kv_table_chaines cible)
  set(sources)
  foreach(dossier IN LISTS ARGN)
    file(GLOB fichiers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${dossier}/*.txt)
    list(SORT fichiers)
    list(APPEND sources ${fichiers})
  endforeach()
  set(sortie ${CMAKE_CURRENT_BINARY_DIR}/${cible}.cpp)
  add_custom_command(OUTPUT ${sortie}
    COMMAND genchaines ${sortie} ${sources}
    DEPENDS genchaines ${sources}
    COMMENT "Table de chaines ${cible}")
  add_library(${cible} OBJECT ${sortie})
  target_include_directories(${cible} PRIVATE ${PROJECT_SOURCE_DIR}/common)
endfunction()

# kv_ajoute_tests(<target>): registers a GoogleTest executable with the
# headless environment every test runs in.
function(kv_ajoute_tests cible)
  target_link_libraries(${cible} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  # gtest_discover_tests passes only one environment variable through its
  # properties; the others (KV_ALEA, the leak options) come from the test
  # presets of CMakePresets.json and from scripts/teste.sh.
  gtest_discover_tests(${cible}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
