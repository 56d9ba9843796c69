#!/bin/bash
# Renders one sound source to Ogg Vorbis.
#
# usage: render.sh KIND SOURCE OUTPUT [MAX_SECONDS]
#
#   KIND music   SOURCE is an ABC score written as one pass of a loop. The
#                release tail that rings past the loop end is folded back onto
#                the start, so the file loops without a seam. No fades.
#   KIND jingle  SOURCE is an ABC score played once, faded out at its end.
#   KIND cue     SOURCE is an ABC phrase (.abc) or a layer recipe (.sox). The
#                result starts at once, ends with a short fade, and is cut to
#                MAX_SECONDS when given.
#
# A layer recipe has one layer per line, mixed together; '#' starts a comment.
#   synth ...            arguments for 'sox -n', e.g. a synth and its effects
#   abc FILE [effect..]  the score FILE (next to the recipe), then sox effects
#
# Music and jingles are levelled by loudness, quieter than the cues; cues are
# peak-normalised. Tools come from the environment: ABC2MIDI, MFTEXT,
# FLUIDSYNTH, SOX and SOUNDFONT.
set -euo pipefail

readonly RATE=44100
readonly CUE_PEAK_DB=-3          # cues: peak level
readonly MUSIC_RMS_DB=-21        # music: loudness, well under the cues
readonly MUSIC_PEAK_DB=-3        # music: never louder than this at its peak
readonly OGG_QUALITY=4

die() { echo "render.sh: $*" >&2; exit 1; }

[[ $# -ge 3 && $# -le 4 ]] || die "usage: render.sh KIND SOURCE OUTPUT [MAX_SECONDS]"
kind=$1 source=$2 output=$3 max=${4:-}
for tool in ABC2MIDI MFTEXT FLUIDSYNTH SOX SOUNDFONT; do
  [[ -n ${!tool:-} ]] || die "$tool is not set"
done
[[ -f $source ]] || die "no source $source"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -R: repeatable noise and dither, so every build gives the same bytes.
sx() { "$SOX" -R -V1 "$@"; }

# score_to_midi ABC MIDI
score_to_midi() {
  "$ABC2MIDI" "$1" -silent -o "$2" >"$work/abc2midi.log" 2>&1 ||
    { cat "$work/abc2midi.log" >&2; die "abc2midi failed on $1"; }
  [[ -s $2 ]] || die "abc2midi wrote nothing for $1"
}

# midi_to_wav MIDI WAV: file rendering only, no audio device. Float output so
# nothing clips before levelling. Chorus is off (it smears plucked notes);
# a small room reverb stays on.
midi_to_wav() {
  "$FLUIDSYNTH" -ni -q -F "$2" -T wav -O float -r "$RATE" -g 0.5 -C 0 -R 1 \
    -o synth.cpu-cores=1 -o synth.reverb.room-size=0.45 \
    -o synth.reverb.damp=0.4 -o synth.reverb.width=0.8 \
    -o synth.reverb.level=0.55 "$SOUNDFONT" "$1" >"$work/fluidsynth.log" 2>&1 ||
    { cat "$work/fluidsynth.log" >&2; die "fluidsynth failed on $1"; }
  [[ -s $2 ]] || die "fluidsynth wrote nothing for $1"
}

# loop_samples MIDI: the length of one pass in samples, that is the end of the
# last bar that holds a note.
loop_samples() {
  "$MFTEXT" "$1" | awk -v rate="$RATE" '
    /^Header/ { for (i = 1; i <= NF; i++) if ($i ~ /^division=/) { sub(/division=/, "", $i); division = $i } }
    /Tempo, microseconds-per-MIDI-quarter-note=/ && !tempo { split($0, t, "="); tempo = t[3] + 0 }
    /Time signature=/ && !bar { match($0, /signature=[0-9]+\/[0-9]+/); split(substr($0, RSTART + 10, RLENGTH - 10), s, "/"); bar = division * 4 * s[1] / s[2] }
    /Note off/ || (/Note on/ && / vol=0$/) { split($1, t, "="); if (t[2] + 0 > last) last = t[2] + 0 }
    END {
      if (!division || !tempo || !bar || !last) exit 1
      bars = int((last - 2) / bar) + 1      # abc2midi may shift events by a tick
      printf "%d\n", bars * bar * tempo * rate / (division * 1000000) + 0.5
    }' || die "cannot find the loop length of $1"
}

# level_gain WAV TARGET_RMS_DB PEAK_CAP_DB: the gain in dB that brings WAV to
# the target loudness without its peak passing the cap.
level_gain() {
  sx "$1" -n stats 2>&1 | awk -v rms="$2" -v cap="$3" '
    /^Pk lev dB/ { pk = $4 } /^RMS lev dB/ { r = $4 }
    END { g = rms - r; if (pk + g > cap) g = cap - pk; printf "%.2f\n", g }'
}

encode() { sx "$1" -C "$OGG_QUALITY" "$work/out.ogg"; mv -f "$work/out.ogg" "$output"; }

case $kind in
  music)
    score_to_midi "$source" "$work/score.mid"
    midi_to_wav "$work/score.mid" "$work/score.wav"
    samples=$(loop_samples "$work/score.mid")
    sx "$work/score.wav" "$work/head.wav" trim 0 "${samples}s"
    sx "$work/score.wav" "$work/tail.wav" trim "${samples}s"
    sx -m -v 1 "$work/head.wav" -v 1 "$work/tail.wav" "$work/loop.wav" trim 0 "${samples}s"
    encode_gain=$(level_gain "$work/loop.wav" "$MUSIC_RMS_DB" "$MUSIC_PEAK_DB")
    sx "$work/loop.wav" -b 16 "$work/final.wav" gain "$encode_gain"
    encode "$work/final.wav"
    ;;
  jingle)
    score_to_midi "$source" "$work/score.mid"
    midi_to_wav "$work/score.mid" "$work/score.wav"
    sx "$work/score.wav" "$work/trim.wav" silence 1 0 -60d reverse silence 1 0.01 -60d reverse
    sx "$work/trim.wav" "$work/faded.wav" fade q 0.003 -0 0.4
    encode_gain=$(level_gain "$work/faded.wav" "$MUSIC_RMS_DB" "$MUSIC_PEAK_DB")
    sx "$work/faded.wav" -b 16 "$work/final.wav" gain "$encode_gain" pad 0.003 0.002
    encode "$work/final.wav"
    ;;
  cue)
    layers=()
    case $source in
      *.abc)
        score_to_midi "$source" "$work/score.mid"
        midi_to_wav "$work/score.mid" "$work/score.wav"
        sx "$work/score.wav" -c 1 "$work/layer0.wav"
        layers=("$work/layer0.wav")
        ;;
      *.sox)
        dir=$(dirname "$source") n=0
        while IFS= read -r line || [[ -n $line ]]; do
          line=${line%%#*}
          read -ra words <<<"$line"
          [[ ${#words[@]} -gt 0 ]] || continue
          layer="$work/layer$n.wav"
          if [[ ${words[0]} == abc ]]; then
            [[ ${#words[@]} -ge 2 ]] || die "$source: abc layer without a score"
            score_to_midi "$dir/${words[1]}" "$work/score$n.mid"
            midi_to_wav "$work/score$n.mid" "$work/score$n.wav"
            sx "$work/score$n.wav" -c 1 -e floating-point -b 32 "$layer" "${words[@]:2}"
          else
            sx -n -r "$RATE" -c 1 -e floating-point -b 32 "$layer" "${words[@]}"
          fi
          layers+=("$layer") n=$((n + 1))
        done <"$source"
        [[ $n -gt 0 ]] || die "$source has no layers"
        ;;
      *) die "unknown source type $source" ;;
    esac
    if [[ ${#layers[@]} -gt 1 ]]; then
      mix=()
      for layer in "${layers[@]}"; do mix+=(-v 1 "$layer"); done
      sx -m "${mix[@]}" "$work/mix.wav"
    else
      cp "${layers[0]}" "$work/mix.wav"
    fi
    # Start at the first audible sample, drop the silent end, cut to length.
    sx "$work/mix.wav" "$work/trim.wav" norm -1 silence 1 0 -50d reverse silence 1 0 -60d reverse \
      ${max:+trim 0 "$max"}
    length=$("$SOX" --info -D "$work/trim.wav")
    fade_out=$(awk -v l="$length" 'BEGIN { f = l / 4; if (f > 0.12) f = 0.12; printf "%.4f", f }')
    sx "$work/trim.wav" -b 16 "$work/final.wav" fade q 0.002 -0 "$fade_out" norm "$CUE_PEAK_DB" pad 0.003 0.002
    encode "$work/final.wav"
    ;;
  *) die "unknown kind $kind" ;;
esac
