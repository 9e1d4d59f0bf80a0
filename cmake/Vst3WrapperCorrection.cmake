# The VST3 plug-in is built from a corrected copy of the framework's VST3 client, made in the build folder; the
# installed files stay as they are, and this file holds only the correction.
#
# On Linux the framework's wrapper puts the host's run loop into a multiset once for each editor it attaches, and
# runs its message queue and display connection on the first run loop left there. Closing an editor erased every
# entry of its run loop, not its own one: a host hands every editor the same run loop, so closing or removing one
# editor took the plug-in off the host's loop while another editor stayed open, and that editor painted nothing
# and took no input until an editor was attached again. The copy erases the closing editor's own entry.
#
# The configure step stops when the framework's text is not the one corrected here (another framework version):
# see whether that version still needs the correction before changing the text below.

# The framework's lines, and what the copy holds in their place.
set(_orvo_vst3_run_loop_erase [=[
    void unregisterHandlerForFrame (IPlugFrame* plugFrame)
    {
        if (auto* runLoop = getRunLoopFromFrame (plugFrame))
            refreshAttachedEventLoop ([this, runLoop] { hostRunLoops.erase (runLoop); });
    }
]=])
set(_orvo_vst3_run_loop_erase_corrected [=[
    void unregisterHandlerForFrame (IPlugFrame* plugFrame)
    {
        // Each attached editor put the run loop in once; another editor may still be attached to the same one.
        if (auto* runLoop = getRunLoopFromFrame (plugFrame))
            refreshAttachedEventLoop ([this, runLoop]
            {
                if (const auto entry = hostRunLoops.find (runLoop); entry != hostRunLoops.end())
                    hostRunLoops.erase (entry);
            });
    }
]=])
# The correction counts on one entry per attached editor.
set(_orvo_vst3_run_loops_kept "    std::multiset<Steinberg::Linux::IRunLoop*> hostRunLoops;\n")

# Stops the configure step unless `needle` occurs exactly once in `text`.
function(_orvo_expect_once text needle what)
    string(FIND "${text}" "${needle}" first)
    string(FIND "${text}" "${needle}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "The framework's VST3 wrapper is not the one this build corrects (${what} not found "
                            "once in it): see cmake/Vst3WrapperCorrection.cmake.")
    endif()
endfunction()

# Call once, from the top folder (where the VST3 target is made), after orvo_framework_headers_as_system.
function(orvo_correct_vst3_wrapper)
    set(client ${ORVO_JUCE_MODULES_DIR}/juce_audio_plugin_client)
    set(unit ${client}/juce_audio_plugin_client_VST3.cpp)
    set(wrapper ${client}/VST3/juce_VST3_Wrapper.cpp)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${unit} ${wrapper})

    file(READ ${unit} unit_text)
    _orvo_expect_once("${unit_text}" "#include \"VST3/juce_VST3_Wrapper.cpp\"" "the unit's one include")
    file(READ ${wrapper} wrapper_text)
    _orvo_expect_once("${wrapper_text}" "${_orvo_vst3_run_loop_erase}" "unregisterHandlerForFrame")
    _orvo_expect_once("${wrapper_text}" "${_orvo_vst3_run_loops_kept}" "the multiset of run loops")
    string(REPLACE "${_orvo_vst3_run_loop_erase}" "${_orvo_vst3_run_loop_erase_corrected}" wrapper_text
           "${wrapper_text}")

    # file(READ) hands the lines over without their carriage returns: the copy gets them back where the
    # framework's file has them, so that it differs from that file by the correction alone.
    file(READ ${wrapper} wrapper_start HEX LIMIT 4096)
    string(FIND "${wrapper_start}" "0d0a" crlf)
    if(NOT crlf EQUAL -1)
        string(REPLACE "\n" "\r\n" wrapper_text "${wrapper_text}")
    endif()

    # Written only when changed, so that a new configure step rebuilds nothing.
    set(copy ${CMAKE_BINARY_DIR}/framework/juce_audio_plugin_client)
    file(WRITE ${copy}/VST3/juce_VST3_Wrapper.cpp.new "${wrapper_text}")
    configure_file(${copy}/VST3/juce_VST3_Wrapper.cpp.new ${copy}/VST3/juce_VST3_Wrapper.cpp COPYONLY)
    configure_file(${unit} ${copy}/juce_audio_plugin_client_VST3.cpp COPYONLY)

    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FIND sources ${unit} at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The framework's VST3 client target does not compile ${unit}: "
                            "see cmake/Vst3WrapperCorrection.cmake.")
    endif()
    list(REMOVE_AT sources ${at})
    list(INSERT sources ${at} ${copy}/juce_audio_plugin_client_VST3.cpp)
    set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES ${sources})

    # The copy's includes of the client's own headers ("../utility/...") resolve beside the installed wrapper; as
    # the framework's code it compiles without warnings, like its other module sources.
    set_source_files_properties(${copy}/juce_audio_plugin_client_VST3.cpp PROPERTIES
        COMPILE_OPTIONS "-w;-iquote;${client}/VST3")
endfunction()
