# shellcheck shell=bash
# The custom-drawn OK button: normal (it is the default button: cool inner frame), under the
# pointer (warm inner frame), with the keyboard focus, and held down.
title='custom button: normal, hover, focus, pressed'
run_scenario() {
    local outline='0,60,115' warm='255,178,49' cool='140,174,231' ol ot ow oh ox oy
    start_resident looks && started looks || return 1
    open_options || return 1
    xdotool mousemove 100 700
    locate "$resident_class" 'NightfallButton:OK' || return 1
    ol=$l ot=$t ow=$((r - l)) oh=$((b - t)) ox=$cx oy=$cy
    local inner_x=$((ol + 1)) inner_y=$((ot + oh / 2)) frame_x=$((ol + ow / 2))
    poll 3000 pixel_is "$frame_x" "$ot" "$outline" ||
        fail "OK's outline is $(pixel "$frame_x" "$ot"), expected $outline" || return 1
    poll 3000 pixel_is "$inner_x" "$inner_y" "$cool" ||
        fail "normal OK's inner frame is $(pixel "$inner_x" "$inner_y"), expected $cool" ||
        return 1
    crop button-ok-normal "$ol" "$ot" "$ow" "$oh"
    xdotool mousemove "$ox" "$oy"
    poll 3000 pixel_is "$inner_x" "$inner_y" "$warm" ||
        fail "hovered OK's inner frame is $(pixel "$inner_x" "$inner_y"), expected $warm" ||
        return 1
    pixel_is "$frame_x" "$ot" "$outline" || fail "hovered OK lost its outline" || return 1
    crop button-ok-hover "$ol" "$ot" "$ow" "$oh"
    xdotool mousemove 100 700
    poll 3000 pixel_is "$inner_x" "$inner_y" "$cool" || fail "OK stays hovered" || return 1
    # The focus, with Tab: on OK, then on Cancel, which shows the cool frame only then.
    locate "$resident_class" 'NightfallButton:Cancel' || return 1
    local cancel_x=$((l + 1)) cancel_y=$(((t + b) / 2)) cl=$l ct=$t
    pixel_not "$cancel_x" "$cancel_y" "$cool" "$warm" ||
        fail "Cancel shows a frame without the focus" || return 1
    local now prev i
    now=$(drv focus)
    for i in $(seq 20); do
        [ "$now" = 'NightfallButton|OK' ] && break
        prev=$now
        options_keys Tab
        poll 2000 eval '[ "$(drv focus)" != "$prev" ]' || break
        now=$(drv focus)
    done
    [ "$now" = 'NightfallButton|OK' ] || fail "Tab did not reach OK (focus: $now)" || return 1
    poll 3000 pixel_is "$inner_x" "$inner_y" "$cool" || fail "focused OK's frame" || return 1
    crop button-ok-focused "$ol" "$ot" "$ow" "$oh"
    options_keys Tab
    poll 2000 focus_on 'NightfallButton|Cancel' || fail "Tab did not reach Cancel" || return 1
    poll 3000 pixel_is "$cancel_x" "$cancel_y" "$cool" ||
        fail "focused Cancel's inner frame is $(pixel "$cancel_x" "$cancel_y")" || return 1
    crop button-cancel-focused "$cl" "$ct" "$ow" "$oh"
    # Held down: no glow, the outline stays; dragged off and let go there, it does not click.
    xdotool mousemove "$ox" "$oy" mousedown 1
    poll 3000 pixel_not "$inner_x" "$inner_y" "$cool" "$warm" ||
        fail "pressed OK looks like $(pixel "$inner_x" "$inner_y")" || return 1
    pixel_is "$frame_x" "$ot" "$outline" || fail "pressed OK lost its outline" || return 1
    crop button-ok-pressed "$ol" "$ot" "$ow" "$oh"
    xdotool mousemove 100 700 mouseup 1
    poll 3000 pixel_is "$inner_x" "$inner_y" "$cool" || fail "OK stays pressed" || return 1
    drv wait-shown "$resident_class" 100 >/dev/null || fail "releasing off OK clicked it" ||
        return 1
    convert "$shots"/button-ok-{normal,hover,focused,pressed}.png \
        "$shots/button-cancel-focused.png" -bordercolor black -border 2 -append -scale 400% \
        "$shots/button-looks.png"
    options_keys Escape
    drv wait-hidden "$resident_class" 3000 || fail "Escape left the options open" || return 1
    stop_resident
}
