# Shared settings for every target of our own code.
function(ploma_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wshadow=local)
    endif()
    if(EMSCRIPTEN)
      # The web toolchain's library has only <experimental/coroutine>
      # (platform/base/Coroutine.hpp), and its compiler warns on every use.
      target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
    endif()
    if(PLOMA_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
  if(PLOMA_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(PLOMA_TSAN)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# One library per layer; sources are picked up from the layer's folder so that
# adding a file needs no edit here.
function(ploma_layer_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/backends/|/platform/gl/|/audio/al/")
  add_library(ploma_${name} STATIC ${sources})
  add_library(ploma::${name} ALIAS ploma_${name})
  target_include_directories(ploma_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  ploma_settings(ploma_${name})
endfunction()
