# Generates, from host/exports.tab, the three derived export lists:
#   gen/vertigon.def   module-definition file for the DLL (names and ordinals)
#   gen/vertigon.map   linker version script for libvertigon.so
#   gen/exports.inc    for C++ (declarations, tests): X(ordinal, name) for each
#                      procedure, XN(ordinal, name) for those of kind nest and
#                      XH(ordinal, name) for the host's entry points; XN is X
#                      and XH nothing unless the includer defines them
# and VT_EXPORT_DEFSYMS, the --defsym aliases NAME=v_NAME for the native link.
function(vt_gen_exports tab outdir)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${tab}")
  file(STRINGS "${tab}" lines REGEX "^[0-9]")
  set(def "LIBRARY vertigon.dll\nEXPORTS\n")
  set(map "{\n  global:\n")
  set(inc "// Generated from host/exports.tab: do not edit.\n#ifndef XN\n#define XN X\n#endif\n#ifndef XH\n#define XH(ord, name)\n#endif\n")
  set(defsyms "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([0-9]+)[ \t]+([A-Za-z0-9]+)([ \t]+(nest|hook))?[ \t]*$" ok "${line}")
    if(NOT ok)
      message(FATAL_ERROR "exports.tab: bad line '${line}'")
    endif()
    set(ord "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(kind "${CMAKE_MATCH_4}")
    # The host's procedures take six 32-bit arguments; LoadDll and UnloadDll one.
    if(kind STREQUAL "hook")
      string(APPEND def "  ${name} = v_${name}@4 @${ord}\n")
      string(APPEND inc "XH(${ord}, ${name})\n")
    elseif(kind STREQUAL "nest")
      string(APPEND def "  ${name} = v_${name}@24 @${ord}\n")
      string(APPEND inc "XN(${ord}, ${name})\n")
    else()
      string(APPEND def "  ${name} = v_${name}@24 @${ord}\n")
      string(APPEND inc "X(${ord}, ${name})\n")
    endif()
    string(APPEND map "    ${name};\n")
    # Quoted: ld would read a name such as dadd (hex digits and a radix letter) as a number.
    list(APPEND defsyms "-Wl,--defsym=\"${name}\"=v_${name}")
  endforeach()
  string(APPEND inc "#undef XN\n#undef XH\n")
  string(APPEND map "  local: *;\n};\n")
  file(CONFIGURE OUTPUT "${outdir}/vertigon.def" CONTENT "${def}")
  file(CONFIGURE OUTPUT "${outdir}/vertigon.map" CONTENT "${map}")
  file(CONFIGURE OUTPUT "${outdir}/exports.inc" CONTENT "${inc}")
  set(VT_EXPORT_DEFSYMS "${defsyms}" PARENT_SCOPE)
endfunction()
