#!/usr/bin/env bash
# Builds the board program with Debian's avr-gcc and Arduino core (no Arduino IDE, no Java), with
# the flags of the core's platform.txt for an Arduino Uno.
# Usage: construire.sh SKETCH.ino OUTPUT_DIR   ->   OUTPUT_DIR/melvorin_carte.{elf,hex}
set -euo pipefail
croquis=$1
sortie=$2
coeur=/usr/share/arduino/hardware/arduino/avr
mkdir -p "$sortie/objets"

communs=(-mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10807 -DARDUINO_AVR_UNO -DARDUINO_ARCH_AVR
    -I"$coeur/cores/arduino" -I"$coeur/variants/standard" -g -Os -ffunction-sections -fdata-sections)
options_c=(-std=gnu11)
# DECIMAL_DIG: the core's WString.cpp needs it and gcc-avr 5.4 does not define it.
options_cpp=(-std=gnu++11 -fpermissive -fno-exceptions -fno-threadsafe-statics
    -Wno-error=narrowing -DDECIMAL_DIG=__DECIMAL_DIG__)

objets=()
for source in "$coeur"/cores/arduino/*.c "$coeur"/cores/arduino/*.cpp "$croquis"; do
    nom=$(basename "$source")
    objet="$sortie/objets/$nom.o"
    case "$source" in
    *.c) avr-gcc -c -w "${communs[@]}" "${options_c[@]}" "$source" -o "$objet" ;;
    *.ino) avr-g++ -c -Wall -x c++ "${communs[@]}" "${options_cpp[@]}" "$source" -o "$objet" ;;
    *) avr-g++ -c -w "${communs[@]}" "${options_cpp[@]}" "$source" -o "$objet" ;;
    esac
    objets+=("$objet")
done
avr-gcc -w -Os -g -Wl,--gc-sections -mmcu=atmega328p -o "$sortie/melvorin_carte.elf" \
    "${objets[@]}" -lm
avr-objcopy -O ihex -R .eeprom "$sortie/melvorin_carte.elf" "$sortie/melvorin_carte.hex"
avr-size --mcu=atmega328p -C "$sortie/melvorin_carte.elf" | grep -E 'Program|Data'
