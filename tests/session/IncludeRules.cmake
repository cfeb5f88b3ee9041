# SPDX-License-Identifier: GPL-3.0-or-later
# The include rules of the engine's one face, run as a test:
#
# - src/session/ has no Qt and nothing of the windows: no <Q...> or <Qt...>
#   header, no header of app/, platform/, widgets/ or a ui/ folder.
# - python/ and src/batch/ reach the engine through src/session/ only. From
#   the other engine folders they include just the headers below, which
#   declare errors, values and texts, or write the runner's own output files;
#   none of them reaches the engine's variables or makes a step. Anything else
#   of the engine (model/Global.h, dynamics/Integration.h, files/ModelFile.h,
#   structure/Relax.h ...) comes to them through a header of src/session/.
# - No file of the windows (src/app/, src/*/ui/) includes model/Global.h: the
#   windows read the engine through session/EngineView.h and change it
#   through the session's commands.
#
# cmake -DQUENDREL_SOURCE_DIR=<checkout> -P IncludeRules.cmake

set(engine_folders model dynamics view figures files editor history structure)
set(allowed_engine_headers
    model/Errors.h model/Extended.h model/NumberText.h model/Version.h
    files/EnergyCsv.h files/ExactNumber.h files/TrajectoryFile.h files/ReplaceFile.h
    files/SameFile.h files/ReadableFile.h
    structure/ModeDisplay.h structure/RelaxReport.h)
list(JOIN engine_folders "|" engine_pattern)

set(broken "")

file(GLOB_RECURSE session_files "${QUENDREL_SOURCE_DIR}/src/session/*")
if(NOT session_files)
  message(FATAL_ERROR "no sources in ${QUENDREL_SOURCE_DIR}/src/session")
endif()
foreach(file IN LISTS session_files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "<Q[A-Za-z]*[>/]" OR line MATCHES "\"(app|platform|widgets)/"
       OR line MATCHES "/ui/")
      list(APPEND broken "${file}: ${line} (src/session/ has no Qt and no window)")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE face_clients "${QUENDREL_SOURCE_DIR}/src/batch/*.h"
     "${QUENDREL_SOURCE_DIR}/src/batch/*.cpp" "${QUENDREL_SOURCE_DIR}/python/src/*.h"
     "${QUENDREL_SOURCE_DIR}/python/src/*.cpp")
if(NOT face_clients)
  message(FATAL_ERROR "no sources in src/batch or python/src")
endif()
foreach(file IN LISTS face_clients)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(header MATCHES "^(${engine_pattern})/")
      list(FIND allowed_engine_headers "${header}" at)
      if(at EQUAL -1)
        list(APPEND broken "${file}: ${header} (reach the engine through src/session/)")
      endif()
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE window_files "${QUENDREL_SOURCE_DIR}/src/app/*"
     "${QUENDREL_SOURCE_DIR}/src/*/ui/*")
if(NOT window_files)
  message(FATAL_ERROR "no sources in src/app or src/*/ui")
endif()
foreach(file IN LISTS window_files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"model/Global\\.h\"")
  if(includes)
    list(APPEND broken "${file}: model/Global.h (windows read the engine through session/EngineView.h)")
  endif()
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "include rules broken:\n  ${text}")
endif()
