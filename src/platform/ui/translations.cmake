# Translation catalogues: Portuguese is the source text of every screen; each
# catalogue has a Spanish and an English .ts file kept in the repository,
# compiled to .qm at build time and embedded under ":/i18n/".
#
#   rg_add_catalogue(<target> <name> <name>_es.ts <name>_en.ts)
#
# embeds ":/i18n/<name>_es.qm" and ":/i18n/<name>_en.qm" in <target>; the code
# registers the catalogue with
#   rg::ui::LanguageDispatcher::instance().addCatalogue(":/i18n/<name>").
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

function(rg_add_catalogue target name)
  set(ts_files ${ARGN})
  foreach(ts ${ts_files})
    get_filename_component(ts_name ${ts} NAME_WE)
    if(NOT ts_name MATCHES "^${name}_(es|en)$")
      message(FATAL_ERROR "rg_add_catalogue: ${ts} must be named ${name}_es.ts or ${name}_en.ts")
    endif()
  endforeach()
  set(qm_dir ${CMAKE_CURRENT_BINARY_DIR}/i18n_${name})
  set_source_files_properties(${ts_files} PROPERTIES OUTPUT_LOCATION ${qm_dir})
  qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files)
  foreach(qm ${qm_files})
    get_filename_component(qm_name ${qm} NAME)
    set_source_files_properties(${qm} PROPERTIES QT_RESOURCE_ALIAS ${qm_name})
  endforeach()
  qt_add_resources(${target} "${target}_${name}_i18n" PREFIX "/i18n" FILES ${qm_files})
endfunction()
