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
  # lrelease run by a command of its own: a target may carry several catalogues
  set(qm_dir ${CMAKE_CURRENT_BINARY_DIR}/i18n_${name})
  file(MAKE_DIRECTORY ${qm_dir})
  set(qm_files "")
  foreach(ts ${ts_files})
    get_filename_component(ts_name ${ts} NAME_WE)
    set(qm ${qm_dir}/${ts_name}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      COMMENT "Compiling translations ${ts_name}")
    set_source_files_properties(${qm} PROPERTIES QT_RESOURCE_ALIAS ${ts_name}.qm GENERATED TRUE)
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} "${target}_${name}_i18n" PREFIX "/i18n" FILES ${qm_files})
endfunction()
