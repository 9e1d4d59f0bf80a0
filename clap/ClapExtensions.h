// The extension tables the wrapper hands out; each lives beside the group of wrapper methods it calls.
#pragma once

#include "clap/ClapAbi.h"

namespace orvo::clap
{
extern const clap_plugin_params_t paramsExtension;
extern const clap_plugin_audio_ports_t audioPortsExtension;
extern const clap_plugin_audio_ports_activation_t audioPortsActivationExtension;
extern const clap_plugin_note_ports_t notePortsExtension;
extern const clap_plugin_state_t stateExtension;
extern const clap_plugin_latency_t latencyExtension;
extern const clap_plugin_tail_t tailExtension;
extern const clap_plugin_gui_t guiExtension;
extern const clap_plugin_timer_support_t timerSupportExtension;
extern const clap_plugin_posix_fd_support_t posixFdSupportExtension;
} // namespace orvo::clap
