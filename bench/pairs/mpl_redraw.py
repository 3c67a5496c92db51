#!/usr/bin/python3
"""The peer of bench_ajout_point: what a Python program plotting with matplotlib spends to show
one more point in a scatter of N, the figure drawn again. Two ways, both common: the scatter's
data set again and the canvas drawn ("donnees remplacees"), and the axes cleared and the plot
made anew, as lab scripts do at each reading ("trace refait"). A figure of the measurement
window's plot size (about 800 x 560 px at 100 dpi), Agg canvas, blue discs, axes with their
labels and grid. Median of 21 additions.

Usage: /usr/bin/python3 bench/pairs/mpl_redraw.py [N ...]   (default 100 1000 10000 100000)
Needs python3-matplotlib (Debian), which the program itself never uses.
"""
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import random  # noqa: E402


def tracer(axes, xs, ys):
    axes.set_xlabel("Concentration (mol/L)")
    axes.set_ylabel("Conductivité (mS/cm)")
    axes.set_ylim(0, 2)
    axes.grid(True)
    return axes.scatter(xs, ys, s=16, color="#1f5fbf")


def mediane_ms(n, refait, essais=21):
    generateur = random.Random(1)
    xs = [generateur.uniform(0, 0.01) for _ in range(n)]
    ys = [137.8 * x for x in xs]
    figure, axes = plt.subplots(figsize=(8.0, 5.6), dpi=100)
    nuage = tracer(axes, xs, ys)
    figure.canvas.draw()
    durees = []
    for _ in range(essais):
        x = generateur.uniform(0, 0.01)
        debut = time.perf_counter()
        xs.append(x)
        ys.append(137.8 * x)
        if refait:
            axes.clear()
            nuage = tracer(axes, xs, ys)
        else:
            nuage.set_offsets(list(zip(xs, ys)))
        figure.canvas.draw()
        durees.append((time.perf_counter() - debut) * 1000)
    plt.close(figure)
    return statistics.median(durees)


def main():
    tailles = [int(a) for a in sys.argv[1:]] or [100, 1000, 10000, 100000]
    print("matplotlib %s, Agg : mediane d'un point ajoute puis trace redessine"
          % matplotlib.__version__)
    print("         donnees remplacees   trace refait")
    for n in tailles:
        print("%7d points : %8.2f ms %12.2f ms" % (n, mediane_ms(n, False), mediane_ms(n, True)))


if __name__ == "__main__":
    main()
