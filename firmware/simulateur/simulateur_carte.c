/* The board program on a simulated Arduino Uno (ATmega328P at 16 MHz, simavr), its serial port
 * bridged to a pseudo-terminal, for the end-to-end tests and for trying the whole chain without
 * hardware.
 *
 * Usage: melvorin-simulateur-carte FIRMWARE.elf
 * Prints "PTY <device path>" once the pseudo-terminal exists, then reads commands on its
 * standard input, one per line:
 *   V <millivolts>   sets the voltage on A0 (0 to 5000, or above to show the converter's limit)
 *   A <millivolts>   sets the board's supply, the converter's reference (5000 at start)
 *   U                prints "UBRR <value> U2X <0|1>", the baud rate the program configured
 *   Q                stops
 * simavr prints its own notices on standard output too: the lines above are the ones to read. */
#include <avr_adc.h>
#include <parts/uart_pty.h>
#include <sim_avr.h>
#include <sim_elf.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <unistd.h>

/* ATmega328P registers of USART0, in data space. */
enum { adresse_ucsr0a = 0xC0, adresse_ubrr0l = 0xC4, adresse_ubrr0h = 0xC5, bit_u2x0 = 1 };

static int ligne_disponible(void) {
    fd_set lecture;
    struct timeval attente = {0, 0};
    FD_ZERO(&lecture);
    FD_SET(STDIN_FILENO, &lecture);
    return select(STDIN_FILENO + 1, &lecture, NULL, NULL, &attente) > 0;
}

int main(int argc, char* argv[]) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s FIRMWARE.elf\n", argv[0]);
        return 2;
    }
    elf_firmware_t programme;
    memset(&programme, 0, sizeof programme);
    if (elf_read_firmware(argv[1], &programme) != 0) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    avr_t* avr = avr_make_mcu_by_name("atmega328p");
    if (!avr) {
        return 1;
    }
    avr_init(avr);
    avr_load_firmware(avr, &programme);
    avr->frequency = 16000000;
    /* Without AVCC set, simavr converts against 3.3 V. */
    avr->vcc = 5000;
    avr->avcc = 5000;
    avr->aref = 5000;

    static uart_pty_t pont;
    uart_pty_init(avr, &pont);
    uart_pty_connect(&pont, '0');
    printf("PTY %s\n", pont.port[0].slavename);
    fflush(stdout);

    avr_irq_t* entree_a0 = avr_io_getirq(avr, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_ADC0);
    avr_raise_irq(entree_a0, 0);

    char commande[64];
    for (unsigned long tour = 0;; ++tour) {
        const int etat = avr_run(avr);
        if (etat == cpu_Done || etat == cpu_Crashed) {
            break;
        }
        if (tour % 20000 != 0 || !ligne_disponible()) {
            continue;
        }
        if (!fgets(commande, sizeof commande, stdin)) {
            break;
        }
        if (commande[0] == 'V') {
            avr_raise_irq(entree_a0, (uint32_t)strtoul(commande + 1, NULL, 10));
        } else if (commande[0] == 'A') {
            /* The board's supply, which its converter reads against: a USB port gives 4.75 to
               5.25 V. */
            const uint16_t millivolts = (uint16_t)strtoul(commande + 1, NULL, 10);
            avr->vcc = millivolts;
            avr->avcc = millivolts;
            avr->aref = millivolts;
        } else if (commande[0] == 'U') {
            const unsigned ubrr = avr->data[adresse_ubrr0l] | (avr->data[adresse_ubrr0h] << 8);
            printf("UBRR %u U2X %u\n", ubrr, (avr->data[adresse_ucsr0a] >> bit_u2x0) & 1u);
            fflush(stdout);
        } else if (commande[0] == 'Q') {
            break;
        }
    }
    uart_pty_stop(&pont);
    return 0;
}
