#!/bin/sh
# Writes the game's sound files (content/sounds/*.wav) again from the synthesizer in
# content/audio/sound_synth.cpp. Run from the repository root after changing a sound.
set -e
build="${1:-build/default}"
cmake --build "$build" --target content_tests
GLIMMERFOLD_WRITE_SOUNDS=1 "$build/content_tests" --gtest_filter='SoundSynth.ContentSoundsMatchTheSynthesizer'
