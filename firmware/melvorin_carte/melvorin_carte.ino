// Melvorin's board program, for an Arduino Uno (ATmega328P at 16 MHz).
//
// Wiring: the instrument's analogue output (0 to 5 V over its whole range) on A0, its ground on
// one of the board's GND pins. Nothing else is connected.
//
// Protocol, on the USB serial port at 115200 baud (8 data bits, no parity, 1 stop bit): each
// byte "R" gets one line back, the voltage on A0 in volts with a point and three decimals,
// ended by CR LF ("1.207\r\n"), a couple of milliseconds after the command. Every other byte is
// ignored, and the board sends nothing else: in particular nothing at start-up, since the
// program waits 2 s after opening the port (which restarts the board) and then expects only the
// answer to its command.
#include <Arduino.h>

namespace {

constexpr unsigned long vitesse_liaison = 115200; // baud
constexpr uint8_t entree_instrument = A0;
constexpr char commande_lecture = 'R';

// The reference is the board's own 5 V supply (AVCC, "DEFAULT"), which matches the
// instrument's 0-5 V range. A USB port's 5 V may be a little off: the readings follow it.
constexpr float tension_reference = 5.0f; // V
// 10-bit converter: 0 to 1023. Dividing by 1023 makes the full reading 1023 show as 5.000 V,
// which is what a teacher expects at the instrument's full scale.
constexpr float pas_maximal = 1023.0f;
// The mean of 16 conversions (about 1.8 ms in all) calms the noise of the last bit without
// slowing the answer noticeably.
constexpr int nombre_echantillons = 16;
constexpr int decimales = 3;

float mesurer_tension() {
    unsigned long somme = 0;
    for (int i = 0; i < nombre_echantillons; ++i) {
        somme += analogRead(entree_instrument);
    }
    return static_cast<float>(somme) * tension_reference / pas_maximal / nombre_echantillons;
}

} // namespace

void setup() {
    analogReference(DEFAULT);
    Serial.begin(vitesse_liaison);
}

void loop() {
    if (Serial.available() > 0 && Serial.read() == commande_lecture) {
        Serial.println(mesurer_tension(), decimales); // println ends the line with CR LF
    }
}
