# The layers, lowest first: each is one library of the listed folders (their .cpp and .h
# files, not their subfolders) and links the libraries named after DEPS, which must come
# earlier in the table. The build makes the libraries from this table and
# check_include_layers.cmake reads it to refuse an include that runs upward: a file may
# include the folders of its own library and of the libraries below it, and Qt only when Qt
# lies below it.
#
# The core, without Qt: platform -> foundation -> scanner -> model with the modules ->
# objectbase -> generator, importer -> the editor engine, the diagrams' core -> print.
# The GUI above it: platform/qt -> foundation/ui -> frame -> editor/ui -> windows/ui ->
# dialogs, and print/ui on the frame; app/ on top wires them together.

set(ZUV_LAYERS)

# zuv_layer(name [DIRS folders...] [EXCLUDE files...] [DEPS libraries...])
# Records one row of the table; a row without folders gathers the libraries it names.
function(zuv_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zuv_layer(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  foreach(dep IN LISTS L_DEPS)
    if(NOT dep MATCHES "::" AND NOT dep IN_LIST ZUV_LAYERS)
      message(FATAL_ERROR "zuv_layer(${name}): ${dep} is not a layer below it")
    endif()
  endforeach()
  set(ZUV_LAYERS ${ZUV_LAYERS} ${name} PARENT_SCOPE)
  set(ZUV_LAYER_${name}_DIRS "${L_DIRS}" PARENT_SCOPE)
  set(ZUV_LAYER_${name}_EXCLUDE "${L_EXCLUDE}" PARENT_SCOPE)
  set(ZUV_LAYER_${name}_DEPS "${L_DEPS}" PARENT_SCOPE)
endfunction()

zuv_layer(zuv_platform      DIRS platform)
# Headless stand-ins for tests.
zuv_layer(zuv_testing       DIRS platform/testing DEPS zuv_platform)
zuv_layer(zuv_foundation    DIRS foundation DEPS zuv_platform)
zuv_layer(zuv_scanner       DIRS scanner DEPS zuv_foundation)
# The class model and the modules refer to each other: one library.
zuv_layer(zuv_model         DIRS model model/modules DEPS zuv_scanner)
zuv_layer(zuv_objectbase    DIRS objectbase DEPS zuv_model)
zuv_layer(zuv_generator     DIRS generator DEPS zuv_objectbase)
zuv_layer(zuv_importer      DIRS importer DEPS zuv_objectbase)
zuv_layer(zuv_editor_core   DIRS editor DEPS zuv_foundation)
# The diagrams' core (drawn only through OutputDevice) and the print documents above it.
zuv_layer(zuv_windows       DIRS windows DEPS zuv_objectbase)
zuv_layer(zuv_print         DIRS print DEPS zuv_windows)
zuv_layer(zuv_core          DEPS zuv_print zuv_windows zuv_editor_core zuv_importer zuv_generator
                                 zuv_objectbase zuv_model zuv_scanner zuv_foundation zuv_platform)

# The Qt side of the platform: services, output device, progress window.
zuv_layer(zuv_platform_qt   DIRS platform/qt DEPS zuv_core Qt6::Widgets Qt6::Gui)
zuv_layer(zuv_foundation_ui DIRS foundation/ui DEPS zuv_platform_qt)
# Main window and MDI area, menus, command ids and images, the child-window and dialog
# bases, the shared dialog controls and keys.
zuv_layer(zuv_frame         DIRS frame DEPS zuv_foundation_ui)
zuv_layer(zuv_editor_ui     DIRS editor/ui DEPS zuv_frame)
zuv_layer(zuv_windows_ui    DIRS windows/ui DEPS zuv_editor_ui)
zuv_layer(zuv_dialogs       DIRS dialogs DEPS zuv_windows_ui)
zuv_layer(zuv_print_ui      DIRS print/ui DEPS zuv_frame Qt6::PrintSupport)
# The wiring; the program is app/main.cpp on it.
zuv_layer(zuv_app           DIRS app EXCLUDE app/main.cpp DEPS zuv_dialogs zuv_print_ui)

# zuv_layers_below(name out): every library below a layer, its external ones (Qt6::...)
# included.
function(zuv_layers_below name out)
  set(below)
  set(pending ${ZUV_LAYER_${name}_DEPS})
  while(pending)
    list(POP_FRONT pending dep)
    if(NOT dep IN_LIST below)
      list(APPEND below ${dep})
      list(APPEND pending ${ZUV_LAYER_${dep}_DEPS})
    endif()
  endwhile()
  set(${out} ${below} PARENT_SCOPE)
endfunction()

# zuv_layer_uses_qt(name out): true when Qt lies below the layer.
function(zuv_layer_uses_qt name out)
  zuv_layers_below(${name} below)
  set(qt FALSE)
  foreach(dep IN LISTS below)
    if(dep MATCHES "^Qt6::")
      set(qt TRUE)
    endif()
  endforeach()
  set(${out} ${qt} PARENT_SCOPE)
endfunction()
