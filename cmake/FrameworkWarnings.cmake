# The framework's own code stays out of the build's warnings; ours keep every warning the framework recommends.
#
# Its headers are system headers for every target (a header reached through a system folder is one, and so is
# every header it includes in turn), and its module sources, which each target compiles itself, are compiled with
# warnings off: they are the framework's files, not ours, and the newer compiler finds things in them that we
# cannot mend.

# Call once, after find_package(JUCE) and before any target is made.
function(orvo_framework_headers_as_system)
    get_target_property(modules juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
    include_directories(SYSTEM ${modules})
    set(ORVO_JUCE_MODULES_DIR "${modules}" PARENT_SCOPE)
endfunction()

# Every folder of the build below `dir`, itself included.
function(_orvo_build_folders dir out)
    set(folders ${dir})
    get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(child ${children})
        _orvo_build_folders(${child} below)
        list(APPEND folders ${below})
    endforeach()
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Call once, after every target is made: the framework's module sources compile without warnings in every folder
# that makes a target of them.
function(orvo_quiet_framework_sources)
    file(GLOB module_sources ${ORVO_JUCE_MODULES_DIR}/*/*.cpp)
    _orvo_build_folders(${CMAKE_SOURCE_DIR} folders)
    set_source_files_properties(${module_sources} DIRECTORY ${folders} PROPERTIES COMPILE_OPTIONS -w)
endfunction()
